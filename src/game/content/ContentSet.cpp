/*
 * Loads the JSON files of a folder tree and keeps the ids and references met while they are read.
 * Load collects and sorts the paths, then AddFile parses each text through a reader that tracks
 * where it is, so a fault is thrown with its place. Root hands out nodes over the stored
 * documents, and those nodes call back into DeclareId and NoteReference. CheckReferences belongs
 * after all content has been read, since it compares the references with the ids declared so far.
 */
#include "game/content/ContentSet.h"

#include "engine/storage/JsonText.h"
#include "game/content/ContentError.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Builds the document and keeps the path of the value being read, so even
// a fault the parser finds (a number too large to be finite, a field given
// twice) names the entry it sits in.
class PathTrackingReader {
public:
    explicit PathTrackingReader(const std::string& text) : text_(text) {}

    Json root;
    // Both error fields are filled before a callback returns false, which is what stops the
    // parser.
    std::string errorPath;
    std::string errorDetail;

    bool null() { return Place(Json(nullptr)); }
    bool boolean(bool value) { return Place(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Place(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Place(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Place(Json(value)); }
    bool string(Json::string_t& value) { return Place(Json(value)); }
    bool binary(Json::binary_t& value) { return Place(Json::binary(value)); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& name) {
        Frame& frame = stack_.back();
        // Checked here because Insert assigns by key, so a second value would silently replace the
        // first.
        if (frame.value->contains(name)) {
            errorPath = Join(frame.path, name);
            errorDetail = "the field '" + name + "' is given twice";
            return false;
        }
        // Remembered until the value arrives in a later callback; NextPath and Insert both rely on
        // it.
        frame.key = name;
        return true;
    }

    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& error) {
        if (error.id == 406) {
            // Out of range: 1e999 and the like would be read as infinity.
            errorPath = NextPath();
            errorDetail = "the number " + lastToken + " is too large to be finite";
        } else {
            errorPath.clear();
            errorDetail = "is not valid JSON (" + Where(position) + ")";
        }
        return false;
    }

private:
    // A container still being filled. value points into the tree under root and stays valid
    // because a parent gains no members while a child is open; it grows only after the child's
    // frame is popped.
    struct Frame {
        Json* value;
        std::string path;
        std::string key;
    };

    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    // Must be called before Insert: with two elements already in "a" the next value is "a[2]", but
    // once that value is in, the size would give "a[3]".
    std::string NextPath() const {
        if (stack_.empty()) return {};
        const Frame& frame = stack_.back();
        if (frame.value->is_array()) return frame.path + "[" + std::to_string(frame.value->size()) + "]";
        return Join(frame.path, frame.key);
    }

    // Returns the address of the stored value, not of the argument, which has been moved from;
    // Open needs it for the new frame.
    Json* Insert(Json value) {
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& frame = stack_.back();
        if (frame.value->is_array()) {
            frame.value->push_back(std::move(value));
            return &frame.value->back();
        }
        Json& slot = (*frame.value)[frame.key];
        slot = std::move(value);
        return &slot;
    }

    bool Place(Json value) {
        Insert(std::move(value));
        return true;
    }

    bool Open(Json container) {
        std::string path = NextPath();
        // Every level carries its own path text, so an unbounded depth
        // would cost memory by the square of it.
        if (stack_.size() >= engine::kMaxJsonDepth) {
            errorPath = std::move(path);
            errorDetail = "is nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";
            return false;
        }
        Json* value = Insert(std::move(container));
        stack_.push_back(Frame{value, std::move(path), {}});
        return true;
    }

    bool Close() {
        stack_.pop_back();
        return true;
    }

    std::string Where(std::size_t position) const {
        std::size_t line = 1;
        std::size_t column = 1;
        // The parser may count the end of input as a read, which would put position past the text.
        const std::size_t end = std::min(position, text_.size());
        for (std::size_t i = 0; i + 1 < end; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    // Not a copy: the text must outlive the reader.
    const std::string& text_;
    std::vector<Frame> stack_;
};

// The top-level member, or its first element: "things[1]" of
// "things[1].period", "a[0]" of "a[0][0][0]".
std::string EntryOf(const std::string& path) {
    const std::size_t dot = path.find('.');
    const std::size_t index = path.find(']');
    // A missing bracket is handled apart because npos + 1 wraps to 0. A missing dot needs no such
    // care, npos being the largest value: "things[1]" ends at 9. In "a.b[2]" the dot at 1 comes
    // first and gives "a".
    const std::size_t end = index == std::string::npos ? dot : std::min(dot, index + 1);
    return end == std::string::npos ? path : path.substr(0, end);
}

std::string ReadFile(const std::filesystem::path& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(name, {}, {}, "cannot be opened");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ContentError(name, {}, {}, "cannot be read");
    return text;
}

Json ParseFile(const std::string& text, const std::string& name) {
    PathTrackingReader reader(text);
    if (!Json::sax_parse(text, &reader)) throw ContentError(name, EntryOf(reader.errorPath), reader.errorPath, reader.errorDetail);
    // A bare array or number parses well but has no members for readers to look up by name.
    if (!reader.root.is_object()) throw ContentError(name, {}, {}, "must hold a JSON object");
    // root is a member of a local, so without the move it would be copied.
    return std::move(reader.root);
}

} // namespace

ContentSet ContentSet::Load(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw ContentError(folder.string(), {}, {}, "the content folder is not there");

    std::vector<std::filesystem::path> paths;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // The extension is compared exactly, so ".JSON" is passed over.
        if (it->is_regular_file(error) && it->path().extension() == ".json") paths.push_back(it->path());
    }
    if (error) throw ContentError(folder.string(), {}, {}, "the content folder cannot be read: " + error.message());
    // Directory order is unspecified; sorting makes the load order, and so which bad file is
    // reported first, repeatable.
    std::sort(paths.begin(), paths.end());

    ContentSet set;
    set.folder_ = folder;
    for (const auto& path : paths) {
        // Forward slashes on every platform, so a file in a subfolder is asked for as "sub/a.json"
        // everywhere.
        std::string name = path.lexically_relative(folder).generic_string();
        const std::string text = ReadFile(path, name);
        set.AddFile(std::move(name), text);
    }
    return set;
}

void ContentSet::AddFile(std::string name, const std::string& text) {
    if (HasFile(name)) throw ContentError(name, {}, {}, "is given twice");
    Json root = ParseFile(text, name);
    // Reached only when parsing succeeded, so a refused file leaves the set unchanged; name is
    // moved last because the errors above need it.
    files_.emplace(std::move(name), std::move(root));
}

std::vector<std::string> ContentSet::FileNames() const {
    std::vector<std::string> names;
    for (const auto& file : files_) names.push_back(file.first);
    return names;
}

bool ContentSet::HasFile(std::string_view name) const { return files_.find(name) != files_.end(); }

ContentNode ContentSet::Root(std::string_view name) {
    const auto it = files_.find(name);
    if (it == files_.end()) throw ContentError(std::string(name), {}, {}, "the file is missing from " + folder_.string());
    // The node points into files_ and back at this set, which must therefore outlive it. Root is
    // not const because reads through the node record ids and references here.
    return ContentNode(it->second, *this, it->first, {}, {});
}

void ContentSet::DeclareId(const Guid& id, const ContentNode& where) {
    // On a duplicate, emplace keeps the first holder and returns it, so the message names that one
    // while the error's own place is the second.
    const auto [it, added] = ids_.emplace(id, Place{where.file(), where.entry(), where.path()});
    if (!added)
        where.Fail("the id " + id.ToString() + " is already used by entry '" + it->second.entry + "' in " +
                   it->second.file);
}

void ContentSet::NoteReference(const Guid& id, const ContentNode& where) {
    // Repeated references are each kept, with their place copied as text, so the node need not
    // live until the check.
    references_.emplace_back(id, Place{where.file(), where.entry(), where.path()});
}

void ContentSet::CheckReferences() const {
    for (const auto& [id, place] : references_) {
        // Throws at the first unmatched reference in reading order. Only ids read through
        // ContentNode::Id count: an entry whose id was never read is unknown here even if its file
        // is loaded.
        if (ids_.count(id) == 0)
            throw ContentError(place.file, place.entry, place.path, id.ToString() + " names no entry of the content");
    }
}

} // namespace game
