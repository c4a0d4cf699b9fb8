/*
 * Holds message patterns as constants, where %1 and %2 mark the places for values. A pattern with
 * a marker has to be filled in before it is shown; the others can be shown as they stand. Being
 * inline, each constant is one object shared by the source files that include this header.
 */
#pragma once

// The framework's own messages, as its users see them (%1 is filled in).
inline constexpr const char* kAfxAskToSave = "Save changes to %1?";
inline constexpr const char* kAfxFailedToOpenDoc = "Failed to open document.";
inline constexpr const char* kAfxFailedToSaveDoc = "Failed to save document.";
inline constexpr const char* kAfxFailedToCreateDoc = "Failed to create empty document.";
inline constexpr const char* kAfxUnexpectedFileFormat = "Unexpected file format.";
// The line breaks belong to the text: the file name gets the first line to itself.
inline constexpr const char* kAfxFileNotFound
    = "%1\nCannot find this file.\nPlease verify that the correct path and file name are given.";
inline constexpr const char* kAfxDiskFull = "Destination disk drive is full.";
inline constexpr const char* kAfxAccessRead = "Unable to read from %1, it is opened by someone else.";
inline constexpr const char* kAfxAccessWrite = "Unable to write to %1, it is read-only or opened by someone else.";
inline constexpr const char* kAfxIoErrorRead = "An unexpected error occurred while reading %1.";
inline constexpr const char* kAfxIoErrorWrite = "An unexpected error occurred while writing %1.";
inline constexpr const char* kAfxHelpNotFound = "Unable to open the help file %1.";
inline constexpr const char* kAfxFailedToStartPrint = "Failed to start print job.";
inline constexpr const char* kAfxPrintInterrupted = "The print job ended unexpectedly: %1";
// The printing dialog's lines.
inline constexpr const char* kAfxPrinting = "Printing";
// Takes no value, unlike the next text.
inline constexpr const char* kAfxPrintOnThe = "on the";
inline constexpr const char* kAfxPrintOnPort = "on %1";
inline constexpr const char* kAfxPrintPageNum = "Page %1";
// The preview's page display.
inline constexpr const char* kAfxPreviewPage = "Page %1";
// Takes the first page, then the last: 3 and 4 give "Pages 3-4".
inline constexpr const char* kAfxPreviewPages = "Pages %1-%2";
inline constexpr const char* kAfxParseInt = "Please enter an integer.";
// The lower limit goes in %1 and the upper in %2: 1 and 10 give "between 1 and 10".
inline constexpr const char* kAfxParseIntRange = "Please enter an integer between %1 and %2.";
inline constexpr const char* kAfxParseStringSize = "Please enter no more than %1 characters.";
inline constexpr const char* kAfxOutOfMemory = "Out of memory.";
inline constexpr const char* kAfxNoErrorMessage = "No error message is available.";
// An archive failure without a file of its own names it so.
inline constexpr const char* kAfxArchiveGeneric = "An unknown error occurred while accessing %1.";
// Lower case because it fills %1 in the middle of a sentence: "An unknown error occurred while
// accessing an unnamed file."
inline constexpr const char* kAfxUnnamedFile = "an unnamed file";
