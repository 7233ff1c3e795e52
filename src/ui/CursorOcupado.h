#pragma once

namespace zuk {

// The busy cursor over every window of the program from its creation until `liberar` or its
// end, whichever comes first: a sign that the window answers nothing meanwhile.
class CursorOcupado {
public:
    CursorOcupado();
    ~CursorOcupado();
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;

    void liberar();

private:
    bool m_ativo = true;
};

} // namespace zuk
