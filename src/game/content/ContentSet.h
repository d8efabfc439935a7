#pragma once

// ContentSet: the designer data of the game, every JSON file under the
// content folder, read and parsed at start. Readers of the game's data kinds
// take their file's root from here (Root) and record ids and references as
// they read; CheckReferences then makes sure every reference names an entry.
// Any fault is a ContentError naming the file and the entry.

#include "game/content/ContentNode.h"
#include "game/helpers/Guid.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class ContentSet {
public:
    // Reads every *.json file under folder (subfolders too). Throws
    // ContentError when the folder is missing or a file is not a JSON object.
    static ContentSet Load(const std::filesystem::path& folder);

    // Adds one file from its text, under its name relative to the folder
    // (also the way to feed the readers from a buffer). Throws ContentError
    // when the text is not a JSON object or the name is already taken.
    void AddFile(std::string name, const std::string& text);

    ContentSet() = default;
    ContentSet(ContentSet&&) = default;
    ContentSet& operator=(ContentSet&&) = default;

    const std::filesystem::path& folder() const { return folder_; }
    // Names relative to the folder, with '/' between folders.
    std::vector<std::string> FileNames() const;
    bool HasFile(std::string_view name) const;
    // The file's root object; ContentError when the file is not there.
    ContentNode Root(std::string_view name);

    // Called by ContentNode::Id and ::Reference.
    void DeclareId(const Guid& id, const ContentNode& where);
    void NoteReference(const Guid& id, const ContentNode& where);
    // Throws ContentError for the first reference (in reading order) whose
    // Guid no entry declared.
    void CheckReferences() const;
    bool IsDeclared(const Guid& id) const { return ids_.count(id) != 0; }

private:
    struct Place {
        std::string file;
        std::string entry;
        std::string path;
    };

    std::filesystem::path folder_;
    std::map<std::string, nlohmann::ordered_json, std::less<>> files_;
    std::unordered_map<Guid, Place> ids_;
    std::vector<std::pair<Guid, Place>> references_;
};

} // namespace game
