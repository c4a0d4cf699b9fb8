// Prints a diagram file as the end-to-end checks compare it: the outline of its statements by their texts,
// then every statement with its fields and runs, then the outline of each diagram object of the program's own
// class that its text holds. Ends with 1 when the file cannot be opened.
//   tezoma_print_outline <file.tzd>
#include "model/diagram.h"
#include "model/font_table.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_doc.h"
#include "support/tree_check.h"

#include <QGuiApplication>
#include <cstdio>
#include <string>

namespace {

// The bytes above 0x7F as \xHH, so that the text reads the same whatever the reader's encoding.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.tzd>\n", argv[0]);
        return 2;
    }
    CFontTable table;
    SetAppFontTable(&table);
    int result = 1;
    {
        CTezomaDoc doc;
        if (doc.OnOpenDocument(argv[1]) && doc.GetDiagram()) {
            const SCB* root = doc.GetDiagram()->m_pRoot;
            std::printf("outline: %s\n%s", Escaped(Outline(root)).c_str(), Escaped(DescribeTree(root, table)).c_str());
            result = 0;
            for (const CTezomaCntrItem* item : doc.GetItems()) {
                if (item->GetClassID() != CLSID_TezomaDocument)
                    continue;
                CTezomaDoc inner;
                if (inner.OnOpenEmbedding(item->m_storage) && inner.GetDiagram())
                    std::printf("object %u outline: %s\n", static_cast<unsigned>(item->m_dwItemNumber),
                        Escaped(Outline(inner.GetDiagram()->m_pRoot)).c_str());
                else
                    result = 1;
            }
        }
    }
    SetAppFontTable(nullptr);
    return result;
}
