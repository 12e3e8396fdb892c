#include "IsbnField.h"

IsbnField::IsbnField(QWidget *parent) : QLineEdit(parent) {}
