#pragma once

#include "help/HelpDocument.h"

#include <QString>

// The shell completions of a program with commands, made from its help document: the
// command names, each command's options and fixed words (from its usage lines and items),
// the values of options, and the words of placeholders given with @values.

// A bash completion script; it defines _NAME (with '-' as '_') and registers it with
// `complete -F` for the program.
QString BashCompletion(const HelpDocument &document);
// A zsh completion function file (#compdef NAME), to be installed as _NAME.
QString ZshCompletion(const HelpDocument &document);
