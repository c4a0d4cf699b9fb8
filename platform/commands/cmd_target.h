#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// What a command is asked: to run, or to say whether (and how) its menu item, button or pane shows. A code
// above 0 is a control's notification (a combo box's CBN_SELCHANGE, say), sent with the control's id.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// The state a command's update handler sets on the thing that shows the command. The base records what the
// handler said, so the framework can also ask "may this run?" without any widget behind it.
class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    // 0 unchecked, 1 checked (2 indeterminate is shown as checked).
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
    // Windows-1252 text.
    virtual void SetText(const std::string& text);
    // The update handler passes the element on along the route, as if it had none.
    void ContinueRouting() { m_bContinueRouting = true; }
    // For a menu item that stands for a list (the recent files): shows these items (UTF-8 texts, file names)
    // in its place, or the item itself when the list is empty.
    virtual void SetMenuItems(const std::vector<std::pair<UINT, std::string>>& items);

    UINT m_nID = 0;
    // Set by the router when some update handler answered.
    bool m_bHandled = false;
    bool m_bEnabled = true;
    bool m_bEnableChanged = false;
    int m_nCheck = 0;
    bool m_bCheckChanged = false;
    bool m_bContinueRouting = false;
};

class CCmdTarget;

// One class's table of commands: for an id (or a range of ids), the handler that runs it and the handler that
// updates its user interface; either may be missing. A table names the table of the base class, and lookups
// walk down to it, so a derived class overrides an entry by naming the same id.
class CCommandMap {
public:
    struct Entry {
        UINT nFirst = 0;
        UINT nLast = 0;
        // FALSE passes the command on along the route (a handler that found nothing to act on).
        std::function<BOOL(CCmdTarget&, UINT)> command;
        std::function<void(CCmdTarget&, CCmdUI*)> update;
        // CN_COMMAND, or the notification that command handles.
        int nCode = CN_COMMAND;
    };

    CCommandMap(const CCommandMap* base, std::vector<Entry> entries)
        : m_pBase(base)
        , m_entries(std::move(entries))
    {
    }

    // The first entry of this table or its bases that has a handler of the kind asked for the id.
    const Entry* FindCommand(UINT id) const;
    const Entry* FindUpdate(UINT id) const;
    const Entry* FindNotify(UINT id, int code) const;

private:
    const CCommandMap* m_pBase;
    std::vector<Entry> m_entries;
};

// Entry builders for class T's table: On(id, command[, update]), OnUpdate(id, update), OnRange(first, last,
// command[, update]) whose handler gets the id, OnEx(first, last, command[, update]) whose handler gets the id
// and answers whether it took the command, OnNotify(id, code, handler) for a control's notification.
template <class T> struct CommandsOf {
    using Command = void (T::*)();
    using RangeCommand = void (T::*)(UINT);
    using ExCommand = BOOL (T::*)(UINT);
    using Update = void (T::*)(CCmdUI*);

    static CCommandMap::Entry On(UINT id, Command command, Update update = nullptr)
    {
        return { id, id, Wrap(command), Wrap(update) };
    }
    static CCommandMap::Entry OnUpdate(UINT id, Update update) { return { id, id, nullptr, Wrap(update) }; }
    static CCommandMap::Entry OnRange(UINT first, UINT last, RangeCommand command, Update update = nullptr)
    {
        std::function<BOOL(CCmdTarget&, UINT)> run;
        if (command)
            run = [command](CCmdTarget& t, UINT id) {
                (static_cast<T&>(t).*command)(id);
                return TRUE;
            };
        return { first, last, run, Wrap(update) };
    }
    static CCommandMap::Entry OnEx(UINT first, UINT last, ExCommand command, Update update = nullptr)
    {
        std::function<BOOL(CCmdTarget&, UINT)> run;
        if (command)
            run = [command](CCmdTarget& t, UINT id) { return (static_cast<T&>(t).*command)(id); };
        return { first, last, run, Wrap(update) };
    }
    static CCommandMap::Entry OnUpdateRange(UINT first, UINT last, Update update)
    {
        return { first, last, nullptr, Wrap(update) };
    }
    static CCommandMap::Entry OnNotify(UINT id, int code, Command command)
    {
        return { id, id, Wrap(command), nullptr, code };
    }

private:
    static std::function<BOOL(CCmdTarget&, UINT)> Wrap(Command command)
    {
        if (!command)
            return nullptr;
        return [command](CCmdTarget& t, UINT) {
            (static_cast<T&>(t).*command)();
            return TRUE;
        };
    }
    static std::function<void(CCmdTarget&, CCmdUI*)> Wrap(Update update)
    {
        if (!update)
            return nullptr;
        return [update](CCmdTarget& t, CCmdUI* ui) { (static_cast<T&>(t).*update)(ui); };
    }
};

// An object that commands can be routed to. OnCmdMsg looks the id up in the object's own table; classes
// that pass commands on (views to their document, frames to their view and to the application) override it.
class CCmdTarget : public CObject {
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // CN_COMMAND: runs the handler of id; with pCmdUI set, only reports whether there is one.
    // CN_UPDATE_COMMAND_UI: runs the update handler of id on pCmdUI.
    // A notification code: runs the handler of that notification of the control id.
    // TRUE when this object (or one it routes to) took the message.
    virtual BOOL OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI);

    // The class's table; an override returns a function-local static whose base is the base class's table
    // (`&Base::GetCommandMap()`).
    virtual const CCommandMap& GetCommandMap() const;

protected:
    // Looks only at this object's own table.
    BOOL DispatchOwnCommand(UINT id, int code, CCmdUI* pCmdUI);
};

// Runs the update step that precedes every execution: the update handler (if the route has one) decides;
// without one, the command is enabled exactly when the route has a handler for it.
// Returns whether the command may run.
BOOL IsCommandEnabled(CCmdTarget& route, UINT id);
// Updates one user-interface element of a command by the same rule; status panes keep their state instead
// when no handler answers (disableIfNoHandler false).
void UpdateCommandUI(CCmdTarget& route, CCmdUI& ui, bool disableIfNoHandler = true);
// The framework's execution: the update step, then the handler when enabled. TRUE when it ran.
BOOL ExecuteCommand(CCmdTarget& route, UINT id);
