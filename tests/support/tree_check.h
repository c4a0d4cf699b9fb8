#pragma once

#include "model/font_table.h"
#include "model/scb.h"

#include <gtest/gtest.h>
#include <string>

// Every statement of a tree with its fields and its runs (fonts by what they are, not by slot), one line each,
// indented by depth: for comparing trees read in different tables or before and after an edit.
std::string DescribeTree(const SCB* root, const CFontTable& table);
// The statements by their texts, "root(alpha - gamma/delta omega)": runs joined, lines by /, an empty
// statement "-", an expansion in parentheses after its statement, later siblings of the root after it.
std::string Outline(const SCB* root);
// Success when every link of the tree agrees with its counterpart: a first child has no previous sibling and
// names its parent, every sibling names the same parent and its previous sibling, the root has neither.
testing::AssertionResult LinksAgree(const SCB* root);
