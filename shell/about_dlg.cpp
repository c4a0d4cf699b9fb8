/*
 * Fills the About box when it opens: the memory and disk figures are queried, turned into
 * kilobytes and set into string-table patterns, and a failed query shows the "unavailable" text
 * instead.
 */
#include "shell/about_dlg.h"

#include "platform/commands/resource_provider.h"
#include "platform/core/services.h"
#include "platform/docview/app_services.h"
#include "resources/resource.h"

#include <QDir>

std::string FormatUnsigned(const std::string& pattern, std::uint64_t number, const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The extra step and the loop's own increment together pass over the whole placeholder, so
        // "%lu KB" with 2048 becomes "2048 KB". Inserted text is not scanned again, so a mount
        // point containing a percent sign appears unchanged.
        if (pattern.compare(i, 3, "%lu") == 0) {
            out += std::to_string(number);
            i += 2;
        } else if (pattern.compare(i, 2, "%s") == 0) {
            out += text;
            i += 1;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

CAboutDlg::CAboutDlg(QWidget* parent)
    : CDialog(IDD_ABOUTBOX, parent)
{
}

std::string CAboutDlg::MemoryText(std::optional<std::uint64_t> totalBytes)
{
    if (!totalBytes)
        return LoadString(IDS_UNAVAILABLE);
    // Whole kilobytes, rounded down: 1073741824 bytes give 1048576.
    return FormatUnsigned(LoadString(IDS_MEMORY_KB), *totalBytes / 1024);
}

std::string CAboutDlg::DiskText(std::optional<std::uint64_t> freeBytes, const std::string& mountPoint)
{
    if (!freeBytes)
        return LoadString(IDS_UNAVAILABLE);
    // The mount point is used only here; without a figure the text names no disk.
    return FormatUnsigned(LoadString(IDS_DISK_FREE), *freeBytes / 1024, mountPoint);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // "Available Memory:" shows the machine's total, as it always has.
    SetDlgItemText(IDC_MEMORY, MemoryText(SystemInfo().TotalPhysicalMemory()));
    const std::optional<CDiskFree> disk = SystemInfo().FreeDiskSpace(QDir::currentPath().toStdString());
    SetDlgItemText(
        IDC_DISK_SPACE, disk ? DiskText(disk->bytesFree, disk->mountPoint) : DiskText(std::nullopt, std::string()));
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setFocus();
    return TRUE;
}
