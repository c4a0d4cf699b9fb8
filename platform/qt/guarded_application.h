#pragma once

#include <QApplication>

// The program's application object. An exception that a handler lets out of an event is reported with the
// framework's standard message, and the program goes on with its diagrams open instead of ending and taking
// every unsaved change with it.
class CGuardedApplication : public QApplication {
public:
    CGuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    // The report's own message box runs events: what goes wrong meanwhile is only logged.
    bool m_bReporting = false;
};
