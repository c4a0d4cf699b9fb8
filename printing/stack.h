#pragma once

#include <vector>

class SCB;

// The pager's work stack of statements, last in first out. It points at statements and owns none.
class CStack {
public:
    void Push(SCB* s) { m_items.push_back(s); }
    // Null when empty.
    SCB* Pop();
    // Takes the deepest occurrence of s out; the statements above it move down. Nothing when s is not there.
    void Remove(const SCB* s);
    int GetTop() const { return static_cast<int>(m_items.size()); }

private:
    std::vector<SCB*> m_items; // bottom first
};
