/*
 * Overrides the application cursor at construction and restores it at destruction, if an
 * application object existed at construction.
 */
#include "platform/docview/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

CWaitCursor::CWaitCursor()
    : m_bShown(qGuiApp != nullptr)
{
    if (m_bShown)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor()
{
    if (m_bShown && qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}
