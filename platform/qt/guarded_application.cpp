/*
 * Passes events to Qt's own dispatch and turns a standard exception escaping it into a logged
 * reason and a general message box.
 */
#include "platform/qt/guarded_application.h"

#include "platform/commands/framework_texts.h"
#include "platform/core/services.h"
#include "platform/qt/log.h"

#include <exception>
#include <new>

CGuardedApplication::CGuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool CGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    const char* text = nullptr;
    // bad_alloc derives from std::exception, so its handler must stand first to keep its own text.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc& e) {
        qCWarning(lcPlatform, "An event handler ran out of memory: %s", e.what());
        text = kAfxOutOfMemory;
    } catch (const std::exception& e) {
        qCWarning(lcPlatform, "An event handler failed: %s", e.what());
        text = kAfxNoErrorMessage;
    }
    if (!m_bReporting) {
        m_bReporting = true;
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        m_bReporting = false;
    }
    // The throw left no result from the dispatch, so the event counts as unhandled.
    return false;
}
