/*
 * Blocks in a local event loop until a single-shot timer quits it, then delivers pending
 * deleteLater() requests.
 */
#include "support/event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void RunEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
