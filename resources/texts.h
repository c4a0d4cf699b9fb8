#pragma once

// Fixed texts that the program shows without a string-table id: message boxes, captions, names it hands to
// other parts of the system. Windows-1252, used exactly.

inline constexpr const char* kAppTitle = "tezoma";
inline constexpr const char* kProductCaption = "Tezoma";

inline constexpr const char* kMsgWrongExtension = "File must have TZD extension";
inline constexpr const char* kWantedExtension = "TZD";
inline constexpr const char* kMsgCannotDeleteFirst = "Can not delete first statement of Diagram";
inline constexpr const char* kMsgMemoryExhausted = "Memory Exhausted. Suggest closing other programs or diagrams";
inline constexpr const char* kCaptionDiagramFailure = "Diagram Failure";
inline constexpr const char* kCaptionPaginateFailure = "Paginate Failure";
inline constexpr const char* kMsgNeedUpdatedVersion = "Need Updated version of Tezoma to read diagram";
inline constexpr const char* kMsgMemoryMayBeExhausted
    = "Memory may be exhausted. Suggest closing other programs or diagrams";
inline constexpr const char* kCaptionPrintPreviewFailed = "Print Preview Failed";
inline constexpr const char* kMsgPreviewError = "Preview Error";
inline constexpr const char* kCaptionPreviewError = "Point #5";
inline constexpr const char* kMsgFailedToSizeDiagram = "Failed to Size Diagram";
inline constexpr const char* kMsgFailedCreateTemplateDir = "Failed to create template directory";
inline constexpr const char* kMsgFailedCreateTemplate = "Failed to create template";
inline constexpr const char* kMsgFailedFindTemplate = "Failed to find template";
inline constexpr const char* kMsgFailedCreateDiagram = "Failed to create new diagram";

// Clipboard and drag formats.
inline constexpr const char* kFormatStatementsPrivate = "Tezoma Statements Private";
inline constexpr const char* kFormatTextPrivate = "Tezoma Text Private";

// Help files of the view, found in the program's data folder.
inline constexpr const char* kHelpFile = "tezoma.hlp";
inline constexpr const char* kTutorialFile = "tztutor.hlp";

// The template folder beside the program.
inline constexpr const char* kTemplateFolder = "template";
inline constexpr const char* kTemplateExtension = ".tzp";

// Faces.
inline constexpr const char* kDefaultFace = "Arial";
inline constexpr const char* kComboFontFace = "MS Sans Serif";
