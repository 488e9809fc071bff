#pragma once

#include "printing/PreferenciasImpresion.h"

#include <QComboBox>

class DialogService;

// "Imprimir en": the viewer, the workstation's default printer or one of its printers, as the user
// last chose for this kind of document. A choice is remembered as soon as it is made.
class SelectorSalida : public QComboBox
{
    Q_OBJECT

public:
    SelectorSalida(int usuario, int tipoDoc, DialogService &dialogos, QWidget *parent = nullptr);

    PreferenciasImpresion::Preferencia preferencia() const;

private:
    void guardar();

    int m_usuario;
    int m_tipoDoc;
    DialogService &m_dialogos;
};
