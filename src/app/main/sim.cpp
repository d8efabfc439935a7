/*
 * Runs the simulator on the arguments after the program name, writing to the standard streams.
 */
#include "app/sim/SimProgram.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return app::RunTicksSim(args, std::cout, std::cerr);
}
