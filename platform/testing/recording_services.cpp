/*
 * Answers message boxes without showing them, recording each one first.
 */
#include "platform/testing/recording_services.h"

void CRecordingServices::Beep(int)
{
    ++m_nBeeps;
}

int CRecordingServices::MessageBox(const std::string& text, const std::string& caption, unsigned style)
{
    m_messages.push_back({ text, caption, style });
    // Queued answers are used oldest first and returned unchanged, whatever buttons the box asked
    // for.
    if (!m_answers.empty()) {
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    const unsigned buttons = style & 0x0F;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}
