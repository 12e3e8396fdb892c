#pragma once

#include "lookup/LookupImport.h"
#include "lookup/ui/TamazonForm.h"

class TbookForm;
struct DataDirectory;
struct MainWindowOptions;

// The book editor as the target of an import.
class BookFormImportTarget : public LookupImportTarget
{
public:
    explicit BookFormImportTarget(TbookForm &form) : m_form(form) {}
    BookEditor &bookEditor() override;
    void setCoverFromFile(const QString &path) override;
    void fieldsImported() override;

private:
    TbookForm &m_form;
};

// The results window's setup from the main window's options and the data folder.
TamazonForm::Setup lookupWindowSetup(const MainWindowOptions &options, const DataDirectory &dataDirectory);

// The editor's "Import From Amazon": the results window for the editor's fields, shown
// modally with the editor as its target.
void RunAmazonImport(TbookForm &form, const TamazonForm::Setup &setup);
