#pragma once

#include "platform/draw/client_dc.h"

class QWidget;

// The client context of a Qt widget outside its paint event: measures and maps with the widget's screen
// resolution, and turns drawing into update() of the touched rectangle. Qt-facing; the model sees only CDC.
class CWidgetDC : public CClientDC {
public:
    explicit CWidgetDC(QWidget& widget, CTextMeasurer& measurer = RealTextMeasurer());
    ~CWidgetDC() override;
};

// The capabilities of a widget's device: its resolution, and the size of the screen it is on, which is what a
// window's context reports as the device.
CDeviceCaps DeviceCapsOf(const QWidget& widget);
