#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

// The values QString::compare(a, b, Qt::CaseInsensitive) compares, one for each UTF-16
// code of the text: the code folded, and for the second code of a surrogate pair the
// whole character folded. Keys compare as that function compares their texts (a text
// that begins another sorts first), so a long list is sorted by keys made once instead
// of folding every character again at each comparison.
std::u32string CaseInsensitiveKey(QStringView text);

// The order std::stable_sort gives `count` texts compared by QString::compare without
// regard to case: result[i] is the index of the text at place i.
std::vector<int> CaseInsensitiveOrder(int count, const std::function<QString(int index)> &textOf);
