#include "pagecomposer.h"

#include "cour2p.h"
#include "vblabel.h"
#include "vbpicturebox.h"

#include <QString>

PageComposer::PageComposer(Cour2p& window) : m_w(window) {}

void PageComposer::afficherPage() {
    m_w.Picture2->setVisible(false);
    m_w.Picture3->setVisible(false);
    m_w.Picture4->setVisible(false);
    m_w.Label1->setCaption(QString::number(m_w.state().NumPage));
}
