#pragma once

// The three ways a number operation can refuse its input. They are exceptions,
// raised to the caller: an arithmetic error for a NaN that reaches a conversion
// or a normalisation, an argument error for an argument outside the operation's
// range, and a format error for a text that is not a number.

#include <stdexcept>
#include <string>

namespace numbers {

class ArithmeticError : public std::runtime_error {
public:
    explicit ArithmeticError(const std::string& what) : std::runtime_error(what) {}
};

class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& what) : std::invalid_argument(what) {}
};

class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace numbers
