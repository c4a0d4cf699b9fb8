#pragma once

#include "model/string_block.h"
#include "platform/io/storage.h"

#include <string>

class CTezomaDoc;
class SCB;

// Diagram objects as the tests and the fixture tools build them; the program's font table must exist.

// The native data of a diagram object of the program's own class: a diagram whose first statement reads
// text, holding in its text a diagram object of its own that reads nested (none when nested is empty).
CStorage DiagramObjectStorage(const std::string& text, const std::string& nested = {});
// The first statement's text of the diagram an object of the program's own class holds, its runs joined and
// each object run shown as "<object>".
std::string InnerText(const CStorage& storage);
// A line of one text run in format 0.
CRunLine TextRunLine(const std::string& text);
// Adds an object run to line holding an item of doc with the storage.
void AddObjectRun(CRunLine& line, CTezomaDoc& doc, CStorage storage);
// Gives a statement that one line.
void SetStatementText(SCB& s, CRunLine line);
