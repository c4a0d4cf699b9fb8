#pragma once

#include "model/font_table.h"
#include "model/scb.h"

#include <gtest/gtest.h>
#include <string>

// Every statement of a tree with its fields and its runs (fonts by what they are, not by slot), one line each,
// indented by depth: for comparing trees read in different tables or before and after an edit.
std::string DescribeTree(const SCB* root, const CFontTable& table);
// Runs of each line joined by |, lines by /, a text run's format after it in parentheses unless it is 0, an
// object as <obj>: "ab(16)|<obj>/cd".
std::string DescribeLines(const CLineList& lines);
// The tree from first on as text: each statement's runs as DescribeLines gives them in brackets, its flags in
// hex after them when it has any, its expansion in parentheses: "[root]([a] [b]{20}([c]))".
std::string Outline(const SCB* first);
// Every parent, previous-sibling and first-child link agrees with the next-sibling links.
testing::AssertionResult LinksConsistent(const SCB* root);
