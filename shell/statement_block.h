#pragma once

#include "platform/core/geometry.h"

#include <functional>

class CArchive;
class CTezomaDoc;
class CTreeSurgery;
class SCB;

// The block of copied statements that "Tezoma Statements Private" carries and template files hold: the marker
// 0xFF, a 16-bit count n and n statement-tree streams, each one statement with its expansion and without its
// later siblings. Transfer data and templates come from outside, like files: the stream readers of the file
// check every count and length, siblings are read in a loop, and the block adds the checks of its own framing.
// Both functions put their archive in transfer mode: embedded objects carry their storage inline.

// The statements from first along the next links to last (last included); the walk ends at a null link even
// before last is reached.
int CountStatementRun(const SCB* first, const SCB* last);

// Writes the block of the statements from first to last. Each next link is cut while its statement is
// written and put back, also when the writing fails. More than 65535 statements cannot be counted: that throws.
void WriteStatementBlock(CArchive& ar, CTezomaDoc& doc, SCB* first, SCB* last);

// Reads a block. Each statement read goes to place, which links it into a tree and answers whether it did; a
// statement it did not link is freed. When the data fail part-way, the statements linked so far stay linked
// and the exception passes on. Returns how many were linked.
int ReadStatementBlock(CArchive& ar, CTezomaDoc& doc, const std::function<BOOL(SCB*)>& place);
