#pragma once

#include "reports/ReportEngine.h"

#include <QImage>
#include <QString>

class Data_Book;
class Data_List;
class Data_Wish;
class Data_WishAuthor;

// The four printed reports.
enum class ReportKind
{
    Book,
    List,
    Wish,
    WishCompact
};

// The caption of the preview window while the report shows: "Print Preview - Book Details", ...
QString ReportPreviewCaption(ReportKind kind);
// Whether the preview opens at page width (the landscape reports) rather than whole pages.
bool ReportPreviewFitsWidth(ReportKind kind);

// The layouts, fed by their data sources, which must outlive the definition. The
// cover is the picture the details panel shows; a null image prints none.
ReportDefinition Report_Book(Data_Book &data, const QImage &cover);
ReportDefinition Report_List(Data_List &data);
ReportDefinition Report_Wish(Data_WishAuthor &authors, Data_Wish &wishes);
ReportDefinition Report_WishCompact(Data_WishAuthor &authors, Data_Wish &wishes);

// The pictures the reports print: the program's 32 by 32 picture by the title, the book
// of a list entry and of a wish, and the author of the wish list.
QImage ReportProgramPicture();
QImage ReportBookPicture();
QImage ReportAuthorPicture();
