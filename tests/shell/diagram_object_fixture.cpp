/*
 * Builds small diagram objects through a temporary document and reads their text back the same
 * way. DiagramObjectStorage fills the first statement's line, adds a nested object if asked and
 * takes the file the document builds; InnerText opens such a storage in a fresh document.
 */
#include "diagram_object_fixture.h"

#include "model/diagram.h"
#include "model/scb.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_doc.h"

CRunLine TextRunLine(const std::string& text)
{
    CRunLine line;
    line.push_back(CStringBlock::MakeText(text));
    return line;
}

void AddObjectRun(CRunLine& line, CTezomaDoc& doc, CStorage storage)
{
    auto holder = std::make_unique<CObjectHolder>();
    auto item = std::make_unique<CTezomaCntrItem>(&doc);
    item->m_storage = std::move(storage);
    holder->m_pItem = std::move(item);
    CStringBlock run = CStringBlock::MakeObject(std::move(holder));
    run.m_size = { 200, 130 };
    // The ascent equals the height, so the object stands on the baseline with nothing below it.
    run.m_nAscent = 130;
    line.push_back(std::move(run));
}

void SetStatementText(SCB& s, CRunLine line)
{
    s.m_lines.clear();
    s.m_lines.push_back(std::move(line));
    s.RecalcTextSize();
}

CStorage DiagramObjectStorage(const std::string& text, const std::string& nested)
{
    CTezomaDoc doc;
    doc.OnNewDocument();
    CRunLine line = TextRunLine(text);
    // The inner call passes no nested text, so objects go at most two deep.
    if (!nested.empty())
        AddObjectRun(line, doc, DiagramObjectStorage(nested));
    SetStatementText(*doc.GetDiagram()->m_pRoot, std::move(line));
    CStorage storage = doc.BuildFile();
    storage.m_clsid = CLSID_TezomaDocument;
    return storage;
}

std::string InnerText(const CStorage& storage)
{
    CTezomaDoc doc;
    if (!doc.OnOpenEmbedding(storage) || !doc.GetDiagram())
        return "<unreadable>";
    std::string text;
    // Only the first line is read, which is all SetStatementText gives.
    for (const CStringBlock& run : doc.GetDiagram()->m_pRoot->m_lines.front())
        text += run.IsObject() ? "<object>" : run.m_text;
    return text;
}
