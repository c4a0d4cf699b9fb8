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
#include "platform/qt/qt_resources.h"
#include "platform/qt/qt_services.h"
#include "resources/pictures.h"
#include "resources/texts.h"
#include "resources/tezoma_resources.h"
#include "shell/tezoma_app.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// TEZOMA_EXIT_AFTER_MS, for the end-to-end check: once the program is up that long, it tells what its
// window shows, the footnote bar's text with it (and with TEZOMA_GRAB=<file.png> saves a picture of it), and
// exits as File Exit would. Its message boxes are written out as they come (CUnattendedServices).
void ArmExitTimer(CTezomaApp& app)
{
    const QByteArray value = qgetenv("TEZOMA_EXIT_AFTER_MS");
    if (value.isEmpty())
        return;
    QTimer::singleShot(value.toInt(), qApp, [&app] {
        CFrameWnd* frame = app.m_pMainWnd;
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

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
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
