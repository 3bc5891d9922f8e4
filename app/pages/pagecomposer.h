#pragma once

class Cour2p;

// AfficherPage: turns the course window into page NumPage.
class PageComposer {
public:
    explicit PageComposer(Cour2p& window);
    void afficherPage();

private:
    Cour2p& m_w;
};
