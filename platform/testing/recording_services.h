#pragma once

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

    CRecordingServices();
    ~CRecordingServices() override;
    // A copy would not be installed, yet its destructor would uninstall the original.
    CRecordingServices(const CRecordingServices&) = delete;
    CRecordingServices& operator=(const CRecordingServices&) = delete;

    void Beep(int type) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;

    int m_nBeeps = 0;
    std::vector<Message> m_messages;
    std::deque<int> m_answers;

private:
    CUserServices* m_pPrevious;
};
