#pragma once

#include "platform/core/service_slot.h"
#include "platform/core/services.h"

#include <deque>
#include <string>
#include <vector>

// A test double of the user services: counts beeps, records every message box and answers from a queue
// (IDOK, or IDYES for yes/no boxes, when the queue is empty). Installs itself for its lifetime.
class CRecordingServices : public CUserServices {
public:
    struct Message {
        std::string text;
        std::string caption;
        unsigned style;
    };

    void Beep(int type) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;

    int m_nBeeps = 0;
    std::vector<Message> m_messages;
    std::deque<int> m_answers;

private:
    CScopedService<CUserServices> m_installed { SetUserServices, this };
};
