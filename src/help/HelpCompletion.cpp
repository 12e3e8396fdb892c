/*
 * Turns a parsed help document into a completion script for bash or zsh. completionOf does the
 * part both shells share: it cuts usage lines and option terms into words with shapeOf and gathers
 * them as usages, options, option values and placeholder values. BashCompletion and ZshCompletion
 * each write that data out as shell arrays and append a fixed block of shell functions, which look
 * the arrays up by name when the user asks for a completion. The array suffixes and key formats
 * written here must therefore match those the shell text reads.
 */
#include "help/HelpCompletion.h"

#include <QMap>

namespace {

// What a usage line or a term asks for: its positional words (a choice "a|b" or a
// placeholder) and its options with the value each takes (empty for a flag).
struct Shape
{
    QStringList positional;
    QList<std::pair<QString, QString>> options;
};

// Splits one syntax line into words and sorts them into positionals and options. For "convert
// [--to FORMAT] FILE" the positionals are "convert" and "FILE", and the one option is "--to" with
// the value "FORMAT". A word ending in "..." is dropped, so a repeated argument adds no position
// to complete.
Shape shapeOf(const QString &syntax)
{
    // Brackets are tokens of their own, so that "[--flag] FILE" does not give --flag a value.
    QString spaced = syntax;
    spaced.replace(u'[', QStringLiteral(" [ ")).replace(u']', QStringLiteral(" ] "));
    const QStringList tokens = spaced.split(u' ', Qt::SkipEmptyParts);
    Shape shape;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        QString token = tokens[i];
        if (token == QLatin1String("[") || token == QLatin1String("]") || token.endsWith(QLatin1String("...")))
            continue;
        // A term may list spellings as "-h, --help"; the comma has to go, or the option would be
        // stored as "-h,".
        if (token.endsWith(u','))
            token.chop(1);
        // A lone "-" is too short to be an option and counts as a positional word.
        if (token.startsWith(u'-') && token.size() > 1) {
            QString value;
            // The word after an option is its value unless it is another option, a bracket or a
            // repeated argument. A flag followed directly by a positional would swallow it, so the
            // help text has to put such a flag in brackets. Stepping i past the value keeps it out
            // of the positionals.
            if (i + 1 < tokens.size() && !tokens[i + 1].startsWith(u'-') && tokens[i + 1] != QLatin1String("[") &&
                tokens[i + 1] != QLatin1String("]") && !tokens[i + 1].endsWith(QLatin1String("...")))
                value = tokens[++i];
            shape.options.append({token, value});
        } else {
            shape.positional.append(token);
        }
    }
    return shape;
}

struct Completion
{
    QStringList usages;                  // each usage's positional words, space-separated
    QMap<QString, QStringList> options;  // command ("-": every command) -> its options
    QMap<QString, QString> optionValues; // "command option" -> what its value is
    QMap<QString, QString> values;       // placeholder -> "a|b|c", <files> or <dirs>
};

// Merges the options of one shape into the entry of the command. Each option is listed once, in
// order of first appearance, though both a usage line and an item may name it.
void addOptions(Completion &c, const QString &command, const Shape &shape)
{
    for (const auto &[option, value] : shape.options) {
        if (!c.options[command].contains(option))
            c.options[command].append(option);
        // A flag leaves no key here, and the shell functions test for the key's presence to tell
        // whether the next word is a value. A later value replaces an earlier one, but a later
        // mention without a value leaves it alone.
        if (!value.isEmpty())
            c.optionValues.insert(command + u' ' + option, value);
    }
}

// Takes options from the items whose term starts with a dash; paragraphs, examples and items about
// other words are passed over.
void addTerms(Completion &c, const QString &command, const QList<HelpBlock> &blocks)
{
    for (const HelpBlock &block : blocks) {
        if (block.kind == HelpBlock::Kind::Item && block.term.startsWith(u'-'))
            addOptions(c, command, shapeOf(block.term));
    }
}

// Builds the tables for both shells. The key "-" stands for options that hold for every command;
// the shell functions look there as well as under the command's own name.
Completion completionOf(const HelpDocument &document)
{
    Completion c;
    const QString global = QStringLiteral("-");
    for (const QString &synopsis : document.synopses)
        addOptions(c, global, shapeOf(synopsis));
    // Items in a section without commands describe the program as a whole, so their options are
    // global.
    for (const HelpSection &section : document.sections) {
        if (section.commands.isEmpty())
            addTerms(c, global, section.blocks);
    }
    for (const HelpCommand *command : document.commands()) {
        for (const QString &usage : command->usages) {
            const Shape shape = shapeOf(usage);
            // The command name stays in as the first word, because the shell functions pick the
            // usages of a command by comparing that word.
            c.usages.append(shape.positional.join(u' '));
            addOptions(c, command->name, shape);
        }
        addTerms(c, command->name, command->blocks);
    }
    // The words are packed into one string as "json|csv", the same form as a choice written in a
    // usage line, so the shell functions can split both alike.
    for (const auto &[placeholder, words] : document.values)
        c.values.insert(placeholder, words.join(u'|'));
    // Set after the declared values, so that the entry exists even if no @values line gives it;
    // the shell functions offer COMMAND for the first positional word.
    c.values.insert(QStringLiteral("COMMAND"), document.valuesOf(QStringLiteral("COMMAND")).join(u'|'));
    return c;
}

// Makes a single-quoted shell word. Nothing can be escaped inside such quotes, so a quote in the
// text closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
QString quoted(const QString &text)
{
    QString inner = text;
    inner.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + inner + u'\'';
}

// The program name with "-" turned into "_", since it becomes part of shell variable names, which
// can't hold a dash: "my-tool" gives "my_tool".
QString functionName(const HelpDocument &document)
{
    QString name = document.name;
    return name.replace(u'-', u'_');
}

QString header(const HelpDocument &document)
{
    return QStringLiteral("# Completion of %1's commands, options and their values; made by the build from\n"
                          "# %1's help file, so edit that instead.\n")
        .arg(document.name);
}

// The main function walks the words before the cursor, skipping option values, and collects the
// positionals; the first is the command. With n of them, a usage that has more than n words and
// fits those already typed offers its word at index n, counted from 0. With the usage "convert
// FILE json|csv" and "convert a.txt" typed, n is 2 and "json" and "csv" are offered. Matches of
// several usages add up. An option standing before the command is looked up among all commands, as
// the command isn't known yet.
const char kBashFunctions[] = R"(
# Adds the words of a choice ("a|b") or a placeholder that start with $2.
_NAME_offer() {
    local kind=$1 cur=$2 word quoted
    local -a choices
    if [[ $kind != *'|'* && $kind =~ ^[A-Z] ]]; then
        kind=${_NAME_values[$kind]-}
    fi
    case $kind in
    '') return ;;
    '<files>')
        compopt -o filenames 2>/dev/null
        mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -f -- "$cur")
        return ;;
    '<dirs>')
        compopt -o filenames 2>/dev/null
        mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -d -- "$cur")
        return ;;
    esac
    IFS='|' read -ra choices <<< "$kind"
    for word in "${choices[@]}"; do
        if [[ $word == "$cur"* ]]; then
            printf -v quoted '%q' "$word"
            COMPREPLY+=("$quoted")
        fi
    done
}

# Whether a positional word $2 fits the usage's word $1 (a placeholder fits any).
_NAME_fits() {
    local choice
    local -a choices
    [[ $1 != *'|'* && $1 =~ ^[A-Z] ]] && return 0
    IFS='|' read -ra choices <<< "$1"
    for choice in "${choices[@]}"; do
        [[ $choice == "$2" ]] && return 0
    done
    return 1
}

# Whether option $2 of command $1 takes a value; its kind goes to _NAME_kind.
_NAME_takes_value() {
    local key
    for key in "$1 $2" "- $2"; do
        if [[ -n ${_NAME_option_values[$key]+set} ]]; then
            _NAME_kind=${_NAME_option_values[$key]}
            return 0
        fi
    done
    if [[ -z $1 ]]; then
        for key in "${!_NAME_option_values[@]}"; do
            if [[ ${key#* } == "$2" ]]; then
                _NAME_kind=${_NAME_option_values[$key]}
                return 0
            fi
        done
    fi
    return 1
}

_NAME() {
    local cur=${COMP_WORDS[COMP_CWORD]} command= word usage i n
    local -a positional tokens
    COMPREPLY=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ $word == -?* ]]; then
            if _NAME_takes_value "$command" "$word"; then
                if ((i + 1 == COMP_CWORD)); then
                    _NAME_offer "$_NAME_kind" "$cur"
                    return 0
                fi
                ((i++))
            fi
        else
            positional+=("${word//\\/}")
            [[ -z $command ]] && command=$word
        fi
    done
    cur=${cur//\\/}
    if [[ $cur == -* ]]; then
        local options="${_NAME_options[-]-}"
        [[ -n $command ]] && options+=" ${_NAME_options[$command]-}"
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        return 0
    fi
    n=${#positional[@]}
    if ((n == 0)); then
        _NAME_offer COMMAND "$cur"
        return 0
    fi
    for usage in "${_NAME_usages[@]}"; do
        read -ra tokens <<< "$usage"
        [[ ${tokens[0]} == "$command" ]] && ((${#tokens[@]} > n)) || continue
        for ((i = 1; i < n; i++)); do
            _NAME_fits "${tokens[i]}" "${positional[i]}" || continue 2
        done
        _NAME_offer "${tokens[n]}" "$cur"
    done
    return 0
}
complete -F _NAME PROGRAM
)";

// Follows the same steps as the bash functions, but zsh arrays count from 1: words[1] is the
// program, so the walk starts at 2, and the next usage word is tokens[n + 1]. REPLY is local to
// _NAME_complete and still visible to the function it calls, which hands the value's kind back
// through it. The call on the last line is needed because zsh runs the whole file as the body of
// the completion function.
const char kZshFunctions[] = R"(
# Offers the words of a choice ("a|b") or a placeholder.
_NAME_offer() {
    local kind=$1
    local -a choices
    if [[ $kind != *'|'* && $kind == [A-Z]* ]]; then
        kind=${_NAME_values[$kind]-}
    fi
    case $kind in
    ('') return 1 ;;
    ('<files>') _files ;;
    ('<dirs>') _files -/ ;;
    (*) choices=("${(@s:|:)kind}"); compadd -a choices ;;
    esac
}

# Whether a positional word $2 fits the usage's word $1 (a placeholder fits any).
_NAME_fits() {
    [[ $1 != *'|'* && $1 == [A-Z]* ]] && return 0
    local -a choices
    choices=("${(@s:|:)1}")
    (( ${choices[(Ie)$2]} ))
}

# Whether option $2 of command $1 takes a value; its kind goes to REPLY.
_NAME_takes_value() {
    local key
    for key in "$1 $2" "- $2"; do
        if (( ${+_NAME_option_values[$key]} )); then
            REPLY=${_NAME_option_values[$key]}
            return 0
        fi
    done
    if [[ -z $1 ]]; then
        for key in "${(@k)_NAME_option_values}"; do
            if [[ ${key#* } == "$2" ]]; then
                REPLY=${_NAME_option_values[$key]}
                return 0
            fi
        done
    fi
    return 1
}

_NAME_complete() {
    local command= word usage i n REPLY
    local -a positional tokens options
    for (( i = 2; i < CURRENT; i++ )); do
        word=${words[i]}
        if [[ $word == -?* ]]; then
            if _NAME_takes_value "$command" "$word"; then
                if (( i + 1 == CURRENT )); then
                    _NAME_offer "$REPLY"
                    return
                fi
                (( i++ ))
            fi
        else
            positional+=("${(Q)word}")
            [[ -z $command ]] && command=${(Q)word}
        fi
    done
    if [[ ${words[CURRENT]} == -* ]]; then
        options=(${=_NAME_options[-]})
        [[ -n $command ]] && options+=(${=_NAME_options[$command]-})
        compadd -a options
        return
    fi
    n=${#positional}
    if (( n == 0 )); then
        _NAME_offer COMMAND
        return
    fi
    for usage in "${_NAME_usages[@]}"; do
        tokens=(${=usage})
        [[ ${tokens[1]} == "$command" ]] && (( ${#tokens} > n )) || continue
        for (( i = 2; i <= n; i++ )); do
            _NAME_fits "${tokens[i]}" "${positional[i]}" || continue 2
        done
        _NAME_offer "${tokens[n + 1]}"
    done
}

_NAME_complete "$@"
)";

// Fills in the names: for "my-tool", _NAME_offer becomes _my_tool_offer, while PROGRAM keeps the
// dash, being the command the user types. The prefix must equal the one the callers give their
// arrays.
QString withNames(const char *functions, const HelpDocument &document)
{
    return QString::fromUtf8(functions)
        .replace(QStringLiteral("_NAME"), u'_' + functionName(document))
        .replace(QStringLiteral("PROGRAM"), document.name);
}

} // namespace

QString BashCompletion(const HelpDocument &document)
{
    const Completion c = completionOf(document);
    const QString name = u'_' + functionName(document);
    QString out = header(document);
    out += name + QStringLiteral("_usages=(\n");
    for (const QString &usage : c.usages)
        out += QStringLiteral("    ") + quoted(usage) + u'\n';
    out += QStringLiteral(")\n");
    const auto table = [&](const QString &suffix, const QMap<QString, QString> &entries) {
        // Without -g, declare would make the array local if the script is sourced inside a
        // function, and it would be gone when a completion is asked for.
        out += QStringLiteral("declare -gA ") + name + suffix + QStringLiteral("=(\n");
        for (auto it = entries.begin(); it != entries.end(); ++it)
            out += QStringLiteral("    [") + quoted(it.key()) + QStringLiteral("]=") + quoted(it.value()) + u'\n';
        out += QStringLiteral(")\n");
    };
    // Joined with spaces because the shell function passes the list to compgen -W, which splits it
    // into words again.
    QMap<QString, QString> options;
    for (auto it = c.options.begin(); it != c.options.end(); ++it)
        options.insert(it.key(), it.value().join(u' '));
    table(QStringLiteral("_options"), options);
    table(QStringLiteral("_option_values"), c.optionValues);
    table(QStringLiteral("_values"), c.values);
    return out + withNames(kBashFunctions, document);
}

QString ZshCompletion(const HelpDocument &document)
{
    const Completion c = completionOf(document);
    const QString name = u'_' + functionName(document);
    // The #compdef tag must be the very first line, as zsh's completion system looks for it there;
    // the header comment can only follow.
    QString out = QStringLiteral("#compdef ") + document.name + u'\n' + header(document);
    out += QStringLiteral("typeset -ga ") + name + QStringLiteral("_usages\n");
    out += name + QStringLiteral("_usages=(\n");
    for (const QString &usage : c.usages)
        out += QStringLiteral("    ") + quoted(usage) + u'\n';
    out += QStringLiteral(")\n");
    const auto table = [&](const QString &suffix, const QMap<QString, QString> &entries) {
        // The type is declared before the assignment, so that zsh reads the list in parentheses as
        // alternating keys and values and not as a plain array.
        out += QStringLiteral("typeset -gA ") + name + suffix + u'\n' + name + suffix + QStringLiteral("=(\n");
        for (auto it = entries.begin(); it != entries.end(); ++it)
            out += QStringLiteral("    ") + quoted(it.key()) + u' ' + quoted(it.value()) + u'\n';
        out += QStringLiteral(")\n");
    };
    QMap<QString, QString> options;
    for (auto it = c.options.begin(); it != c.options.end(); ++it)
        options.insert(it.key(), it.value().join(u' '));
    table(QStringLiteral("_options"), options);
    table(QStringLiteral("_option_values"), c.optionValues);
    table(QStringLiteral("_values"), c.values);
    return out + withNames(kZshFunctions, document);
}
