#pragma once

class QTextStream;

// Times reading long descriptions of about `kilobytes` KB each: bulleted paragraphs as the
// description editor writes them, numbered items with bulleted sub-items of one word
// processor list, paragraphs that name many lists of a word processor's list table through
// its overrides, a damaged list table of one list defined and overridden many times, and
// paragraphs without lists for comparison. Each is read into a document,
// shown in a read-only text box as the details panel shows it (read and the first screen
// painted), and read as plain lines; the blocks, list items and lines are checked against
// what the description was written with. Needs a QApplication. Returns the number of
// results that differ.
int RunRichTextBenchmarks(int kilobytes, int repeat, QTextStream &out);
