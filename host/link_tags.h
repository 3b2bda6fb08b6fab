// Link tags: host attributes of the library's own type on drawing objects, holding the link key,
// so that a link finds its object again after the drawing was saved and reopened.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/chain_link.h"

namespace dimchain {

// The attribute type of link tags.
inline constexpr double kTagTypeNumber = 146442232483.0;
inline constexpr const char* kTagLibraryFileName = "Toler_calc.lat";

// The full path of the tag type library, handed to the host whenever a tag is created. The
// library's start-up sets it to the file beside the library's own module.
const std::string& TagLibraryPath();
void SetTagLibraryPath(const std::string& path);

// These work on the active document and let host failures through (callers guard them).

// Sets `link.hostRef` to the object and attaches a tag holding `key` to it.
void TagObject(CChainLink& link, int objectRef, const std::string& key);
// Finds the first object whose tag holds `key` exactly and makes it the link's object; when there
// is none, the link becomes not valid with no object.
bool FindTaggedObject(CChainLink& link, const std::string& key);
// Every link tag of the active document by its key, read in one walk over the tags, so that the
// many links of a calculation find their objects without a search each. It holds what the
// document had when it was read: tags added or removed later are not in it until it is read again.
class LinkTagIndex {
public:
    void Read();
    // The object of the first tag (in the host's order) holding `key` exactly; 0 when none.
    int ObjectOf(const std::string& key) const;
    // As FindTaggedObject, from what was read.
    bool Find(CChainLink& link, const std::string& key) const;

private:
    std::unordered_map<std::string, int> owners_;
};

// The key of the object's first tag, if it has one.
bool ReadObjectTag(int objectRef, std::string& key);
// A new key: a UUID in its 36-character lower-case text form.
void NewLinkKey(std::string& key);

}  // namespace dimchain
