/*
 * Reads four version numbers straight from an ELF file without loading it. The file header leads
 * to the section table and to the section that stores names; each section's name is then compared
 * until the version record turns up. Whatever cannot be read or does not fit ends in an empty
 * string.
 */
#include "platform/VersaoArquivo.h"

#include <QFile>

#include <cstring>
#include <elf.h>

namespace orvik {

namespace {

constexpr char NomeSecao[] = ".orvik_versao";

template <typename T> bool le(QFile& arquivo, qint64 posicao, T& destino) {
    return arquivo.seek(posicao) && arquivo.read(reinterpret_cast<char*>(&destino), sizeof destino) == sizeof destino;
}

// Only 64-bit little-endian ELF: the one kind of executable this program is built as.
QString versaoElf64(QFile& arquivo) {
    Elf64_Ehdr cabecalho;
    if (!le(arquivo, 0, cabecalho) || std::memcmp(cabecalho.e_ident, ELFMAG, SELFMAG) != 0 ||
        cabecalho.e_ident[EI_CLASS] != ELFCLASS64 || cabecalho.e_ident[EI_DATA] != ELFDATA2LSB ||
        cabecalho.e_shentsize != sizeof(Elf64_Shdr) || cabecalho.e_shstrndx >= cabecalho.e_shnum)
        return {};
    const auto secao = [&](unsigned indice, Elf64_Shdr& destino) {
        return le(arquivo, static_cast<qint64>(cabecalho.e_shoff + indice * sizeof(Elf64_Shdr)), destino);
    };
    Elf64_Shdr nomes;
    if (!secao(cabecalho.e_shstrndx, nomes))
        return {};
    for (unsigned i = 0; i < cabecalho.e_shnum; ++i) {
        Elf64_Shdr atual;
        // The size includes the closing zero byte, 14 bytes in all, so a longer name that merely
        // starts the same does not match.
        char nome[sizeof NomeSecao] = {};
        if (!secao(i, atual) || atual.sh_name >= nomes.sh_size || !arquivo.seek(static_cast<qint64>(nomes.sh_offset + atual.sh_name)) ||
            arquivo.read(nome, sizeof nome) != sizeof nome || std::memcmp(nome, NomeSecao, sizeof NomeSecao) != 0)
            continue;
        quint16 numeros[4];
        if (atual.sh_type != SHT_PROGBITS || atual.sh_size < sizeof numeros || !le(arquivo, static_cast<qint64>(atual.sh_offset), numeros))
            return {};
        return QStringLiteral("%1.%2.%3.%4").arg(numeros[0]).arg(numeros[1]).arg(numeros[2]).arg(numeros[3]);
    }
    return {};
}

} // namespace

QString VersaoArquivo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return versaoElf64(arquivo);
}

} // namespace orvik
