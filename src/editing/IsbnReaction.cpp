/*
 * Derives the text, caret, verdict and hint of an ISBN field from its raw input. Dashes go first,
 * so that the length tests count what stays.
 */
#include "editing/IsbnReaction.h"

#include "editing/IsbnCheck.h"

IsbnReaction ReactToIsbnText(const QString &text, int caret)
{
    IsbnReaction reaction;
    reaction.text = StripCharacter(text.toUpper(), u'-');

    if (caret < 0 || caret > text.size()) {
        reaction.caret = int(reaction.text.size());
    } else {
        // Dashes left of the caret pull it back: in "0-306-4" with the caret at 5, one dash
        // precedes it, giving 4.
        const QStringView before = QStringView(text).left(caret);
        reaction.caret = caret - int(before.count(u'-'));
    }

    const qsizetype length = reaction.text.size();
    reaction.valid = (length == 13 && IsValidIsbn13(reaction.text)) || (length == 10 && IsValidIsbn10(reaction.text));

    if (!reaction.valid && !reaction.text.isEmpty()) {
        reaction.redText = true;
        reaction.hint = kIsbnInvalidHint;
        reaction.mark = IsbnMark::Invalid;
    } else if (!reaction.text.isEmpty()) {
        reaction.hint = kIsbnValidHint;
        reaction.mark = IsbnMark::Valid;
    } else {
        reaction.mark = IsbnMark::Invalid;
    }
    return reaction;
}
