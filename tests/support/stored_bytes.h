#pragma once

#include "platform/core/geometry.h"
#include "support/byte_builder.h"

#include <string>

// Pieces of the stored form assembled by hand from the format tables, for tests that compare what the
// program writes with them or feed them to its readers.

// One item record of the header and footer block: enabled, position, alignment (WORD), bold, underline (WORD),
// line (WORD), points (WORD), a one-byte length and the text.
CBytes HeaderItemRecord(unsigned enabled, unsigned position, unsigned align, unsigned bold, unsigned underline,
    unsigned line, unsigned points, const std::string& text = {});
// The header and footer block of a new diagram: version 1, Tree, several subdiagrams per page, nothing
// hidden printed, no dividers, the ten items' defaults with empty texts (127 bytes).
CBytes DefaultHeaderBlock();

// A used-font table of so many WORD entries announcing stored bases 0 .. n-1.
CBytes UsedTable(unsigned n, unsigned entries = 100);
// One font record: id, colour, size in tenths of a point, the face's length, the face, pitch and family.
CBytes FontRecord(unsigned id, unsigned colour, unsigned size, const std::string& face, unsigned pitch = 2);
// A used-font table announcing stored base 0 only, in entries WORDs, then font 0's record (Arial, 10 pt).
CBytes UsedFontZeroAndItsRecord(unsigned entries = 100);

// The fixed fields of a statement record, with a new statement's values.
struct CStatementFields {
    unsigned spare = 0, flags = 0, x = 0, y = 0, above = 0, below = 0, width = 0, next = 0, child = 0, page = 0,
             top = 0, bottom = 0, align = 0, opAlign = 1, bracket = 0, orWord = 1, andWord = 1;
};
CBytes StatementHead(const CStatementFields& fields = {});
// The text part of a new statement: one line, one empty run of the given stored id, extent (0, 56), ascent 45.
CBytes EmptyText(unsigned id);
// A footnote as stored: its length with the closing zero, then the text; an empty text gives the length 0 alone.
CBytes Footnote(const std::string& text);
// An object run of a new item in stored font terms: the object format, colour and size 0, an empty saved rectangle,
// the extent (200 x 130 unless given), ascent 130, then whether an item follows.
CBytes ObjectRunHead(unsigned hasItem, unsigned cx = 200, unsigned cy = 130);
// A statement tree with no font in use: one statement whose only line holds the given runs, and no footnote.
CBytes TreeWithRuns(unsigned count, const CBytes& runs);
// The first object in a stream (the class tag with schema 0 and the name) or a reference to that class, then
// the container item's record: tag 256, its number, the three framework values and the rectangle.
CBytes ItemRecord(
    bool first, unsigned number, CRect rect = { 0, 0, 200, 130 }, unsigned f1 = 0, unsigned f2 = 0, unsigned f3 = 0);
// An object run with an item after it, in stored font terms.
CBytes ObjectRun(const CBytes& item);
// A one-statement "Contents" whose only line holds the given runs (with no font in use), and the extent.
CBytes ContentsWithRuns(unsigned count, const CBytes& runs, int cx = 1000, int cy = 1000);
// The record of a new statement with no links: flags 0, geometry 0, alignment 0, operator alignment 1,
// square bracket, both operators as words, one line with one empty run of stored font 0 (extent (0, 56),
// ascent 45), and the footnote length 0 when footnote is set.
CBytes NewStatementRecord(bool footnote = true, unsigned hasNext = 0, unsigned hasChild = 0);

// The "Contents" of a new document: version 3, the default block, font 0, the new root and the extent.
CBytes NewDocumentContents(int cx = 1000, int cy = 1000);
