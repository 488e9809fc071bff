/*
 * Binds the receipt window's header controls to DocumentoEntrada members through one static table.
 * The constructor finds each control by its object name and gives numeric line edits an input
 * filter. leer then copies every control's value into a copy of a receipt, and mostrar writes
 * every member back into its control. The control kind stored in the table tells ControlCampo how
 * to read and show each one.
 */
#include "receipts/ui/CamposCabeceraEntrada.h"

const QList<CamposCabeceraEntrada::Campo> &CamposCabeceraEntrada::tabla()
{
    using D = DocumentoEntrada;
    // This function-local static is built on the first call and never changed. The Enlace entries
    // keep pointers to its elements, and those pointers stay valid for the program's life.
    static const QList<Campo> campos = {
        {"txtFecha", Control::Fecha, &D::fecha},
        {"txtFechaCont", Control::Fecha, &D::fechaCont},
        {"txtPedido", Control::Codigo, &D::codPedido},
        {"cboOp", Control::Indice, &D::tipo},
        {"chkCorreccion", Control::Marca, &D::correccion},
        {"txtDocumento", Control::Texto, &D::documento},
        {"txtImporteSG", Control::Importe, &D::importe},
        {"cboDivisa", Control::Indice, &D::tipoDivisa},
        {"txtDivisa", Control::Cambio, &D::contravalor},
        {"cboProrrateo", Control::Indice, &D::prorrateo},
        {"txtDescuento", Control::Importe, &D::descuento},
        {"cboDescuento", Control::Indice, &D::tipoDto},
        {"txtGDF", Control::Importe, &D::gdf},
        {"cboGDF", Control::Indice, &D::tipoGDF},
        {"txtGFF", Control::Importe, &D::gff},
        {"cboGFF", Control::Indice, &D::tipoGFF},
        {"txtObservaciones", Control::Parrafo, &D::observ},
    };
    return campos;
}

CamposCabeceraEntrada::CamposCabeceraEntrada(const QWidget &ventana)
{
    for (const Campo &campo : tabla()) {
        auto *control = ventana.findChild<QWidget *>(QString::fromLatin1(campo.nombre));
        // This is checked only in debug builds: a missing control, or one of the wrong class,
        // stops here with the field's name.
        Q_ASSERT_X(ControlCampo::deSuClase(control, campo.control), "CamposCabeceraEntrada", campo.nombre);
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            // The member's type picks the filter. int members take only whole numbers and Currency
            // members only figures; edits bound to other types keep their default input.
            if (std::holds_alternative<int DocumentoEntrada::*>(campo.miembro))
                ControlCampo::soloEnteros(edit);
            else if (std::holds_alternative<Currency DocumentoEntrada::*>(campo.miembro))
                ControlCampo::soloCifras(edit);
        }
        m_enlaces.append({control, &campo});
    }
}

DocumentoEntrada CamposCabeceraEntrada::leer(const DocumentoEntrada &documento) const
{
    // Starting from a copy means any member not in the table comes through with documento's value
    // unchanged.
    DocumentoEntrada leido = documento;
    for (const Enlace &enlace : m_enlaces)
        std::visit([&](auto miembro) { ControlCampo::leer(leido.*miembro, enlace.control, enlace.campo->control); }, enlace.campo->miembro);
    return leido;
}

void CamposCabeceraEntrada::mostrar(const DocumentoEntrada &documento) const
{
    for (const Enlace &enlace : m_enlaces)
        std::visit([&](auto miembro) { ControlCampo::mostrar(enlace.control, enlace.campo->control, documento.*miembro); },
                   enlace.campo->miembro);
}
