#pragma once

#include <QValidator>

namespace zuk {

// Turns whatever is typed or pasted into an edit into capital letters.
class ValidadorMaiusculas : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& entrada, int& posicao) const override;
};

} // namespace zuk
