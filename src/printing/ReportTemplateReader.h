#pragma once

#include <QByteArray>

class ReportTemplate;

// Reads our template XML (units in twips) into a ReportTemplate; throws ReportError.
//   <report name width height marginLeft marginTop marginRight marginBottom>
//     <parameter name/>  <group name field/>
//     <section kind name height [group] [newPageBefore] [suppressed]>
//       <text|field|formula|summary|line|box|picture|subreport name x y width height ...>
class ReportTemplateReader
{
public:
    static ReportTemplate read(const QByteArray &xml);
};
