#pragma once

// The framework's own messages, as its users see them (%1 is filled in).
inline constexpr const char* kAfxAskToSave = "Save changes to %1?";
inline constexpr const char* kAfxFailedToOpenDoc = "Failed to open document.";
inline constexpr const char* kAfxFailedToSaveDoc = "Failed to save document.";
inline constexpr const char* kAfxFailedToCreateDoc = "Failed to create empty document.";
inline constexpr const char* kAfxUnexpectedFileFormat = "Unexpected file format.";
inline constexpr const char* kAfxFileNotFound
    = "%1\nCannot find this file.\nPlease verify that the correct path and file name are given.";
inline constexpr const char* kAfxHelpNotFound = "Unable to open the help file %1.";
