#pragma once

#include "platform/docview/dialog.h"

#include <cstdint>
#include <optional>
#include <string>

// The About box: the program's icon, version and build, the machine's total memory and the free space of
// the file system holding the current folder. A stack object of the About command.
class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    BOOL OnInitDialog() override;

    // The texts of the two fields: "%lu KB" of the memory, "%lu KB Free on %s" of the disk with its mount
    // point, "Unavailable" for a failed query. 64-bit values, never cut.
    static std::string MemoryText(std::optional<std::uint64_t> totalBytes);
    static std::string DiskText(std::optional<std::uint64_t> freeBytes, const std::string& mountPoint);
};

// Formats a string-table pattern holding "%lu" (an unsigned 64-bit number) and "%s" (a text), in that order.
std::string FormatUnsigned(const std::string& pattern, std::uint64_t number, const std::string& text = {});
