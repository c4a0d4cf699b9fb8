#include "support/log_capture.h"

#include <QString>
#include <utility>

namespace {

// The newest capture; each one knows the one it was installed over.
CLogCapture* g_capture = nullptr;

} // namespace

CLogCapture::CLogCapture(std::string category)
    : m_category(std::move(category))
    , m_pPrevious(g_capture)
{
    g_capture = this;
    m_previousHandler = qInstallMessageHandler(&CLogCapture::Handle);
}

CLogCapture::~CLogCapture()
{
    qInstallMessageHandler(m_previousHandler);
    g_capture = m_pPrevious;
}

void CLogCapture::Handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Nested captures share this handler: the newest that wants the category keeps the message, and what
    // none wants goes to the handler the oldest one replaced.
    CLogCapture* oldest = g_capture;
    for (CLogCapture* c = g_capture; c; c = c->m_pPrevious) {
        if (context.category && c->m_category == context.category) {
            c->m_messages.push_back({ type, text.toStdString() });
            return;
        }
        oldest = c;
    }
    if (oldest && oldest->m_previousHandler)
        oldest->m_previousHandler(type, context, text);
}

testing::AssertionResult CLogCapture::OneWarningNaming(const std::vector<std::string>& parts) const
{
    if (m_messages.size() != 1)
        return testing::AssertionFailure() << m_category << " said " << m_messages.size() << " things";
    const Message& m = m_messages.front();
    if (m.type != QtWarningMsg)
        return testing::AssertionFailure() << "not a warning: " << m.text;
    for (const std::string& part : parts)
        if (m.text.find(part) == std::string::npos)
            return testing::AssertionFailure() << "\"" << part << "\" missing from: " << m.text;
    return testing::AssertionSuccess();
}
