#pragma once
// The class library's own wording: the default document name and its standard messages.
namespace FrameworkText {
constexpr const char kUntitled[] = "Untitled";
constexpr const char kSaveChanges[] = "Save changes to %1?";
constexpr const char kUnexpectedFileFormat[] = "Unexpected file format.";
constexpr const char kFailedToOpen[] = "Failed to open document.";
constexpr const char kFailedToSave[] = "Failed to save document.";
constexpr const char kFileNotFound[] = "%1 was not found.";
}  // namespace FrameworkText
