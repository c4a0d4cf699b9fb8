#pragma once

#include "platform/core/services.h"

// The real user services: the toolkit's beep and modal message boxes over the active window.
class CQtServices : public CUserServices {
public:
    void Beep(int type) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
};
