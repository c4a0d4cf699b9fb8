#pragma once

class CStringBlock;
class SCB;

// Receives each run that a text selection covers while its region is built, so that the editor can narrow
// its common format (what the format display shows) run by run. The editor implements it; runs of width 0
// and object runs are passed too, and the merge ignores them.
class ICommonFormatMerge {
public:
    virtual ~ICommonFormatMerge() = default;
    virtual void MergeCommonFormat(SCB& statement, const CStringBlock& run) = 0;
};
