// The program: the toolkit's application object, the program's services and resources, and the application
// object's start-up; then the event loop until the main window closes.
#include "editing/view_frame.h"
#include "platform/commands/framework_ids.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/printer_info.h"
#include "platform/core/service_slot.h"
#include "platform/core/services.h"
#include "platform/docview/app_services.h"
#include "platform/docview/control_bars.h"
#include "platform/docview/frame_wnd.h"
#include "platform/qt/guarded_application.h"
#include "platform/qt/qt_cmd_ui.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/qt_services.h"
#include "resources/pictures.h"
#include "resources/texts.h"
#include "resources/tezoma_resources.h"
#include "shell/tezoma_app.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The item of the menu bar (or of its submenus) that sends the command, or null.
QAction* MenuItem(const QList<QAction*>& actions, UINT id)
{
    for (QAction* a : actions) {
        if (ActionCommand(a) == id)
            return a;
        if (a->menu())
            if (QAction* inner = MenuItem(a->menu()->actions(), id))
                return inner;
    }
    return nullptr;
}

// Chooses the menu item of TEZOMA_MENU_COMMAND (a command id), as a person would, and tells how it went.
void RunMenuCommand(CFrameWnd& frame)
{
    const QByteArray value = qgetenv("TEZOMA_MENU_COMMAND");
    if (value.isEmpty())
        return;
    const UINT id = value.toUInt();
    QAction* item = MenuItem(frame.menuBar()->actions(), id);
    // The menu's own update runs as it opens, before the item can be chosen.
    if (item)
        if (auto* menu = qobject_cast<QMenu*>(item->parent()))
            frame.OnInitMenuPopup(menu);
    const char* outcome = !item ? "not in the menus" : !item->isEnabled() ? "disabled" : "chosen";
    if (item && item->isEnabled())
        item->trigger();
    std::printf("command: %u %s\n", id, outcome);
    std::fflush(stdout);
}

// TEZOMA_EXIT_AFTER_MS, for the end-to-end check: once the program is up that long, it chooses the menu item
// of TEZOMA_MENU_COMMAND if one is named, tells what its window shows, the footnote bar's text with it (and with
// TEZOMA_GRAB=<file.png> saves a picture of it), and exits as File Exit would. Its message boxes are written out as
// they come (CUnattendedServices).
void ArmExitTimer(CTezomaApp& app)
{
    const QByteArray value = qgetenv("TEZOMA_EXIT_AFTER_MS");
    if (value.isEmpty())
        return;
    QTimer::singleShot(value.toInt(), qApp, [&app] {
        CFrameWnd* frame = app.m_pMainWnd;
        if (frame)
            RunMenuCommand(*frame);
        frame = app.m_pMainWnd;
        if (frame) {
            std::printf("title: %s\n", frame->windowTitle().toUtf8().constData());
            std::printf("maximized: %d\n", frame->isMaximized() ? 1 : 0);
            QWidget* focus = QApplication::focusWidget();
            std::printf("focus: %s\n", focus ? focus->metaObject()->className() : "none");
            if (auto* bars = dynamic_cast<IViewFrame*>(frame); bars && bars->GetFootnoteBar())
                std::printf("footnote bar: %s\n", bars->GetFootnoteBar()->GetPaneText(0).c_str());
            std::fflush(stdout);
            const QByteArray grab = qgetenv("TEZOMA_GRAB");
            if (!grab.isEmpty())
                frame->grab().save(QString::fromLocal8Bit(grab));
            frame->OnCommand(ID_APP_EXIT);
        }
        QApplication::quit();
    });
}

// With TEZOMA_EXIT_AFTER_MS nobody is there to answer a message box: each is written out and answered at
// once with No (Cancel where there is no No), so that the run neither waits nor saves nor confirms anything.
class CUnattendedServices : public CQtServices {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override
    {
        std::printf("message: %s: %s\n", caption.c_str(), text.c_str());
        std::fflush(stdout);
        switch (style & 0x0F) {
        case MB_YESNO:
        case MB_YESNOCANCEL:
            return IDNO;
        case MB_OKCANCEL:
            return IDCANCEL;
        default:
            return IDOK;
        }
    }
};

// With TEZOMA_EXIT_AFTER_MS the print dialog is answered at once: with the PDF file TEZOMA_PRINT_PDF names,
// all pages, or with Cancel where none is named.
class CUnattendedPrintService : public CPrintService {
public:
    std::unique_ptr<QPrinter> MakeJobPrinter() override { return m_real.MakeJobPrinter(); }
    bool RunPrintDialog(QPrinter& printer, const CPrintInfo&) override
    {
        const QString file = qEnvironmentVariable("TEZOMA_PRINT_PDF");
        std::printf("print dialog: %s\n", file.isEmpty() ? "cancelled" : file.toLocal8Bit().constData());
        std::fflush(stdout);
        if (file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }

private:
    CPrintService& m_real = PrintService();
};

} // namespace

int main(int argc, char** argv)
{
    CGuardedApplication qapp(argc, argv);
    QApplication::setApplicationName(kAppTitle);
    QApplication::setQuitOnLastWindowClosed(true);

    CQtServices services;
    CUnattendedServices unattended;
    const bool attended = qEnvironmentVariableIsEmpty("TEZOMA_EXIT_AFTER_MS");
    const CScopedService<CUserServices> installedServices(SetUserServices, attended ? &services : &unattended);
    SetAppTitle(kAppTitle);
    const CScopedService<const CResourceProvider> installedResources(SetResources, &TezomaResources());
    const CScopedService<const CPictureProvider> installedPictures(SetPictures, &TezomaPictures());
    const CScopedService<CPrinterInfo> installedPrinter(SetPrinterInfo, &ApplicationPrinter());
    CUnattendedPrintService unattendedPrint;
    const CScopedService<CPrintService> installedPrint(SetPrintService, attended ? nullptr : &unattendedPrint);
    QApplication::setWindowIcon(TezomaPictures().Icon(128));

    int result = 0;
    {
        CTezomaApp app;
        app.m_strProgramPath = QApplication::applicationFilePath().toStdString();
        std::vector<std::string> args;
        for (int i = 1; i < argc; ++i)
            args.emplace_back(argv[i]);
        app.SetCommandLine(args);
        if (!app.InitInstance()) {
            delete app.m_pMainWnd;
            return 1;
        }
        // Started for an embedding or automation: no container can connect on this platform.
        if (!app.RunEmbedded() && !app.RunAutomated()) {
            ArmExitTimer(app);
            result = QApplication::exec();
        }
        // The windows (and with them the views) go before the documents and the font table.
        delete app.m_pMainWnd;
        app.m_pMainWnd = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return result;
}
