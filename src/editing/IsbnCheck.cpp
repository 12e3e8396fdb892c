#include "IsbnCheck.h"

QString StripCharacter(const QString &text, QChar character)
{
    QString result = text;
    result.remove(character);
    return result;
}
