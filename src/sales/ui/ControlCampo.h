#pragma once

#include "components/utilities/clsUtilidades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <type_traits>

// How a window's field shows a member of a document's header, read and shown by the member's
// type; the header tables of the sales and receipt windows are written in these terms.
namespace ControlCampo {

enum class Control {
    Codigo,    // line edit: a code, 0 an empty field
    Numero,    // line edit: a whole number, 0 shown
    Importe,   // line edit: an amount with two decimals
    Cambio,    // line edit: an exchange value with four decimals
    Medida,    // line edit: a measure with three decimals
    Fecha,     // line edit: dd/MM/yyyy
    Texto,     // line edit: text as typed
    Parrafo,   // plain text edit
    Dato,      // combo box: the chosen item's data
    Indice,    // combo box: the chosen item's position
    Marca      // check box
};

inline constexpr int DecimalesImporte = 2;
inline constexpr int DecimalesMedida = 3;
inline constexpr int DecimalesCambio = 4;

// A letter in a number would be read as 0: a field that holds a whole number does not take one.
void soloEnteros(QLineEdit *campo);
// The same for an amount: digits, separators and a sign.
void soloCifras(QLineEdit *campo);

// Whether control is of the kind of widget the field is shown in.
inline bool deSuClase(const QWidget *control, Control tipo)
{
    switch (tipo) {
    case Control::Parrafo:
        return qobject_cast<const QPlainTextEdit *>(control);
    case Control::Dato:
    case Control::Indice:
        return qobject_cast<const QComboBox *>(control);
    case Control::Marca:
        return qobject_cast<const QCheckBox *>(control);
    default:
        return qobject_cast<const QLineEdit *>(control);
    }
}

// The member's type tells how the text is read; the kind of control, where it is read from.
template <typename T>
void leer(T &valor, const QWidget *control, Control tipo)
{
    const auto texto = [control] { return static_cast<const QLineEdit *>(control)->text().trimmed(); };
    const auto *lista = qobject_cast<const QComboBox *>(control);
    if constexpr (std::is_same_v<T, bool>)
        valor = static_cast<const QCheckBox *>(control)->isChecked();
    else if constexpr (std::is_same_v<T, QDate>)
        valor = clsUtilidades::LeerFecha(texto());
    else if constexpr (std::is_same_v<T, Currency>)
        valor = clsUtilidades::LeerNumero(texto());
    else if constexpr (std::is_same_v<T, double>)
        valor = clsUtilidades::LeerNumero(texto()).toDouble();
    else if constexpr (std::is_same_v<T, QString>)
        // A text is kept as typed, spaces and all; only codes and figures are read trimmed.
        valor = tipo == Control::Parrafo ? static_cast<const QPlainTextEdit *>(control)->toPlainText()
                                         : static_cast<const QLineEdit *>(control)->text();
    else if constexpr (std::is_same_v<T, qint64>)
        valor = texto().toLongLong();
    else if (tipo == Control::Dato)
        valor = lista->currentData().toInt();
    else if (tipo == Control::Indice)
        valor = lista->currentIndex();
    else
        valor = texto().toInt();
}

template <typename T>
void mostrar(QWidget *control, Control tipo, const T &valor)
{
    auto *edit = qobject_cast<QLineEdit *>(control);
    auto *lista = qobject_cast<QComboBox *>(control);
    if constexpr (std::is_same_v<T, bool>)
        static_cast<QCheckBox *>(control)->setChecked(valor);
    else if constexpr (std::is_same_v<T, QDate>)
        edit->setText(valor.isValid() ? valor.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    else if constexpr (std::is_same_v<T, Currency>)
        edit->setText(clsUtilidades::FormatoNumero(QVariant::fromValue(valor), tipo == Control::Cambio ? DecimalesCambio : DecimalesImporte));
    else if constexpr (std::is_same_v<T, double>)
        edit->setText(clsUtilidades::FormatoNumero(valor, DecimalesMedida));
    else if constexpr (std::is_same_v<T, QString>) {
        if (tipo == Control::Parrafo)
            static_cast<QPlainTextEdit *>(control)->setPlainText(valor);
        else
            edit->setText(valor);
    } else if (tipo == Control::Dato) {
        const int indice = lista->findData(valor);
        if (indice >= 0)
            lista->setCurrentIndex(indice);
    } else if (tipo == Control::Indice)
        lista->setCurrentIndex(int(valor));
    else if (tipo == Control::Numero)
        edit->setText(QString::number(valor));
    else
        edit->setText(valor != 0 ? QString::number(valor) : QString());
}

} // namespace ControlCampo
