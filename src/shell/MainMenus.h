#pragma once

#include <QString>
#include <span>

// The main window's menu tree, shortcut panel, role table and system programs, as data: the
// main window is built from these tables and nothing else decides what a role may use.

enum class Command {
    Submenu,
    Separator,
    OpenWindow,     // shows the named window
    OpenInpatients, // reopens the inpatients, then shows the window
    OpenGuardians,  // reopens the guardians and binds the window's grid to them first
    OpenAdmissions, // reopens the admissions, then shows the window
    ViewBill,       // shows the bill window with saving and payment switched off
    StartProgram,   // one of the system programs
    Cascade,
    TileHorizontally,
    TileVertically,
    CloseAll, // arranges the child windows in a cascade; it closes none
    LogOff,
    Exit,
    HelpFile
};

struct MenuEntry
{
    const char *parent;  // nullptr for a menu of the menu bar
    const char *name;    // nullptr for a separator
    const char *caption; // nullptr for a separator
    Command command;
    const char *window = nullptr; // the window the command shows, if any
};

struct ShortcutEntry
{
    const char *caption;
    Command command;
    const char *window = nullptr;
};

struct SystemProgram
{
    const char *menuName;
    const char *program; // started by this fixed name, without a shell
    const char *failureText;
    const char *failureTitle;
};

std::span<const MenuEntry> menuEntries();         // parents come before their entries
std::span<const ShortcutEntry> shortcutEntries(); // indexed 0 to 9
std::span<const SystemProgram> systemPrograms();
const SystemProgram *systemProgram(const QString &menuName);
const MenuEntry *menuEntry(const QString &name);

// The objectName of shortcut i.
QString shortcutName(int index);

// Whether the role keeps a menu entry (by its name) or a shortcut (by its index). A role that is
// not one of the five keeps only the ways out. A submenu is kept when any entry in it is kept;
// an entry is kept when the role keeps the entry or a menu above it.
bool roleKeepsMenu(const QString &role, const QString &name);
bool roleKeepsShortcut(const QString &role, int index);
bool isKnownRole(const QString &role);
// Whether the role may open a window by its registered name: one the menus or shortcuts name
// opens only when the role keeps an entry that names it; a window only another window opens (a
// payment window) when the role keeps that window's entry. Any other window (a pick-list, the
// welcome page) is reached only from a window the role already has.
bool roleKeepsWindow(const QString &role, const QString &window);
