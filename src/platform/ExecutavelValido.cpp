/*
 * Decides whether a file may be accepted as one of our executables. ExecutavelValido opens it and
 * runs three tests in turn: the ELF structure, the version record and the signature over the
 * content. The first failure ends the check with false. The structure test reads only headers and
 * tables, while the signature test goes through the whole file, which is why it comes last.
 */
#include "platform/ExecutavelValido.h"

#include "ChaveAssinatura.h"
#include "platform/FormatoAssinatura.h"
#include "platform/VersaoArquivo.h"

#include <QFile>

#include <cstring>
#include <elf.h>
#include <sodium.h>

namespace orvik {

namespace {

#if defined(__x86_64__)
// A correctly signed build for another processor is still refused, because its header names a
// different machine.
constexpr Elf64_Half MaquinaDestaPlataforma = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half MaquinaDestaPlataforma = EM_AARCH64;
#else
#error "processador sem executáveis conhecidos"
#endif

// Compares with the space left instead of adding, since start plus size could wrap around in 64
// bits. In a file of 100 bytes, start 90 with size 20 fails as 20 > 10, and start 100 with size 0
// passes.
bool dentro(quint64 inicio, quint64 tamanho, quint64 tamanhoArquivo) {
    return inicio <= tamanhoArquivo && tamanho <= tamanhoArquivo - inicio;
}

// Fills the target with raw file bytes, so T must be a plain structure such as the ELF ones. A
// short read near the end of the file counts as failure.
template <typename T> bool le(QFile& arquivo, quint64 posicao, T& destino) {
    return arquivo.seek(static_cast<qint64>(posicao)) &&
           arquivo.read(reinterpret_cast<char*>(&destino), sizeof destino) == sizeof destino;
}

bool estruturaCompleta(QFile& arquivo) {
    const auto tamanho = static_cast<quint64>(arquivo.size());
    Elf64_Ehdr cabecalho;
    // The entry sizes must match our structures because the loops below step by sizeof. ET_DYN is
    // accepted since position-independent executables carry it. At least one segment is required,
    // but a file without sections can pass.
    if (!le(arquivo, 0, cabecalho) || std::memcmp(cabecalho.e_ident, ELFMAG, SELFMAG) != 0 ||
        cabecalho.e_ident[EI_CLASS] != ELFCLASS64 || cabecalho.e_ident[EI_DATA] != ELFDATA2LSB ||
        cabecalho.e_machine != MaquinaDestaPlataforma ||
        (cabecalho.e_type != ET_EXEC && cabecalho.e_type != ET_DYN) ||
        cabecalho.e_phentsize != sizeof(Elf64_Phdr) || cabecalho.e_shentsize != sizeof(Elf64_Shdr) ||
        cabecalho.e_phnum == 0)
        return false;
    // Both tables must lie inside the file before their entries are read; this also keeps the
    // offsets computed in the loops from overflowing.
    if (!dentro(cabecalho.e_phoff, quint64{cabecalho.e_phnum} * sizeof(Elf64_Phdr), tamanho) ||
        !dentro(cabecalho.e_shoff, quint64{cabecalho.e_shnum} * sizeof(Elf64_Shdr), tamanho))
        return false;
    for (unsigned i = 0; i < cabecalho.e_phnum; ++i) {
        Elf64_Phdr segmento;
        if (!le(arquivo, cabecalho.e_phoff + i * sizeof(Elf64_Phdr), segmento) ||
            !dentro(segmento.p_offset, segmento.p_filesz, tamanho))
            return false;
    }
    // A NOBITS section, such as .bss, takes up memory but no file bytes, so its offset and size
    // say nothing about the file and are not compared with its length.
    for (unsigned i = 0; i < cabecalho.e_shnum; ++i) {
        Elf64_Shdr secao;
        if (!le(arquivo, cabecalho.e_shoff + i * sizeof(Elf64_Shdr), secao) ||
            (secao.sh_type != SHT_NOBITS && !dentro(secao.sh_offset, secao.sh_size, tamanho)))
            return false;
    }
    return true;
}

// The file ends with the signature, by our key, of everything before it.
bool assinadoPorNos(QFile& arquivo) {
    using namespace assinatura;
    const auto tamanho = static_cast<quint64>(arquivo.size());
    // The file must be longer than signature and mark together, so the subtraction below cannot
    // wrap and at least one byte is signed. sodium_init returns 1 when already initialised, hence
    // the test for a negative result.
    if (tamanho <= TamanhoFinal || sodium_init() < 0)
        return false;
    const uchar* conteudo = arquivo.map(0, arquivo.size());
    if (!conteudo)
        return false;
    // With a file of 1000 bytes the signed body is 0 to 927, the signature 928 to 991 and the mark
    // 992 to 999. The mark is compared first, so an unsigned file is refused without the cost of
    // verifying.
    const quint64 corpo = tamanho - TamanhoFinal;
    const bool valido =
        std::memcmp(conteudo + corpo + TamanhoAssinatura, Marca, sizeof Marca) == 0 &&
        crypto_sign_verify_detached(conteudo + corpo, conteudo, corpo, build::ChavePublicaAssinatura) == 0;
    // The result is computed before this point because the mapped bytes are gone afterwards.
    arquivo.unmap(const_cast<uchar*>(conteudo));
    return valido;
}

} // namespace

bool ExecutavelValido(const QString& caminho) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) && estruturaCompleta(arquivo) &&
           !VersaoArquivo(caminho).isEmpty() && assinadoPorNos(arquivo);
}

} // namespace orvik
