/*
 * Builds a widget's drawing context from its device capabilities and a callback that turns touched
 * rectangles into repaint requests.
 */
#include "platform/qt/widget_dc.h"

#include "platform/qt/painter_dc.h"

#include <QPointer>
#include <QScreen>
#include <QWidget>

CDeviceCaps DeviceCapsOf(const QWidget& widget)
{
    // The cast selects the paint-device overload; without it this function would call itself
    // endlessly.
    CDeviceCaps caps = DeviceCapsOf(static_cast<const QPaintDevice&>(widget));
    // The screen's size replaces the widget's own, in pixels and in whole millimetres: 344.6
    // becomes 344.
    if (const QScreen* screen = widget.screen()) {
        caps.horzRes = screen->geometry().width();
        caps.vertRes = screen->geometry().height();
        caps.horzSize = static_cast<int>(screen->physicalSize().width());
        caps.vertSize = static_cast<int>(screen->physicalSize().height());
    }
    return caps;
}

CWidgetDC::CWidgetDC(QWidget& widget, CTextMeasurer& measurer)
    : CClientDC(
        DeviceCapsOf(widget),
        // A context may outlive a widget that closes meanwhile; its requests then go nowhere.
        [target = QPointer<QWidget>(&widget)](const CRect& r) {
            if (target)
                target->update(r.left, r.top, r.Width(), r.Height());
        },
        measurer)
{
}

CWidgetDC::~CWidgetDC() = default;
