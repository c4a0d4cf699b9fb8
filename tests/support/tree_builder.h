#pragma once

#include "model/scb.h"

#include <map>
#include <string>

// Builds statement trees for tests from a short outline: "r(a b(c d) e)" is r with the children a, b and e,
// b with the children c and d. Every statement is a new one (one empty line, text height 56, width 0),
// linked both ways, and named in the map. An outline may list several top-level statements ("a b c"): the first
// is returned, the rest are its later siblings. The caller owns the result (a diagram's root, usually).
class CTreeBuilder {
public:
    SCB* Build(const std::string& outline);
    SCB* operator[](const std::string& name) const { return m_names.at(name); }
    // Sets a statement's measured text extent directly, as measuring would.
    static void SetExtent(SCB* s, int cx, int cy);

    std::map<std::string, SCB*> m_names;
};
