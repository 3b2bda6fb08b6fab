#pragma once
// Replacing a file's contents so that a failed or killed save never leaves a cut file, never
// replaces a file the user protected, and leaves nothing behind that could pile up.

#include <string>
#include <string_view>

namespace dimchain::base {

// Whether a file may be rewritten where it is when no file can be made beside it. Settings and
// calculation files may: in a folder the user cannot write, that is the only way to keep them.
// Drawings never are: a drawing cut by a failed rewrite would lose the user's work.
enum class InPlaceRewrite { kNever, kWhereNoFileCanBeMade };

// Writes `bytes` as the new contents of `path`:
// - a symbolic link at `path` is followed: the link stays, the file it names is replaced;
// - an existing file without write permission for this user, or with no write permission for
//   anyone (the read-only mark a superuser would otherwise ignore), is left alone and the
//   save fails;
// - the new contents go into an unnamed file in the target's directory, which replaces the
//   target only once it is complete, so the old file stays whole whatever happens;
// - the replacement keeps the old file's access rights (and owner, where allowed);
// - a directory in which no file can be created, beside an existing file that may be written,
//   gets the file rewritten in place when `inPlace` allows it;
// - temporaries a killed save left for the same target are removed.
// Returns false with errno telling why when the contents could not be saved.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, InPlaceRewrite inPlace);

// The name prefix of the short-lived temporaries for `targetName` (a file name without its
// directory): "." + targetName + ".tmp-"; six letters or digits follow it.
std::string TemporaryPrefixFor(std::string_view targetName);

}  // namespace dimchain::base
