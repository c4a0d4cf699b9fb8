/*
 * Queues f on a zero-delay timer; without an active modal widget it is dropped.
 */
#include "support/when_modal.h"

#include <QApplication>
#include <QTimer>

void WhenModal(std::function<void(QWidget*)> f)
{
    QTimer::singleShot(0, [f] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal)
            f(modal);
    });
}
