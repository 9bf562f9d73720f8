// Signs the executables of the build, and makes the build tree's development key pair.
//   orvik-assina chave <secreta> <cabecalho>    the key pair (only when <secreta> is missing), its public
//                                               half written as a header and printed in hex
//   orvik-assina assina <secreta> <executavel>  appends the signature (replacing an earlier one)
// Key files hold the 64-byte secret key in hex.

#include "platform/FormatoAssinatura.h"

#include <sodium.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Keeps an Ed25519 key pair on disk and uses it to append signatures to executables. Chave loads
// or generates the secret key, derives the public half and publishes it as a C++ header, while
// Assina loads the same key file and rewrites the executable as content, signature and Marca. Both
// go through LeChave for the key and through Le and Escreve for whole files held in memory. Chave
// has to run first, since Assina never creates a key.
bool Le(const std::string& caminho, Bytes& destino) {
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo)
        return false;
    destino.assign(std::istreambuf_iterator<char>(arquivo), {});
    return !arquivo.bad();
}

// Replaces the whole file. A failed open or write leaves the stream in a failed state, and the
// flush pushes buffered bytes out before the result is taken, so one test at the end covers all
// the steps.
bool Escreve(const std::string& caminho, const void* dados, std::size_t tamanho) {
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    arquivo.write(static_cast<const char*>(dados), static_cast<std::streamsize>(tamanho));
    return static_cast<bool>(arquivo.flush());
}

// sodium_bin2hex also writes a terminating zero, hence the extra character that is dropped
// afterwards: 64 bytes need 129 characters and return 128.
std::string Hex(const unsigned char* dados, std::size_t tamanho) {
    std::string texto(tamanho * 2 + 1, '\0');
    sodium_bin2hex(texto.data(), texto.size(), dados, tamanho);
    texto.pop_back();
    return texto;
}

// Spaces and line ends are skipped, which lets the newline written by Chave through. Too many
// digits make the conversion fail, but too few do not, so lidos must also equal the full 64 bytes
// (128 digits). An empty file gives lidos 0 and is refused.
bool LeChave(const std::string& caminho, unsigned char (&secreta)[crypto_sign_SECRETKEYBYTES]) {
    Bytes texto;
    std::size_t lidos = 0;
    return Le(caminho, texto) &&
           sodium_hex2bin(secreta, sizeof secreta, reinterpret_cast<const char*>(texto.data()), texto.size(),
                          " \r\n", &lidos, nullptr) == 0 &&
           lidos == sizeof secreta;
}

int Chave(const std::string& caminhoSecreta, const std::string& cabecalho) {
    unsigned char secreta[crypto_sign_SECRETKEYBYTES];
    unsigned char publica[crypto_sign_PUBLICKEYBYTES];
    if (!LeChave(caminhoSecreta, secreta)) {
        crypto_sign_keypair(publica, secreta);
        const std::string texto = Hex(secreta, sizeof secreta) + "\n";
        if (!Escreve(caminhoSecreta, texto.data(), texto.size()) ||
            chmod(caminhoSecreta.c_str(), 0600) != 0) {
            std::cerr << "orvik-assina: não foi possível gravar " << caminhoSecreta << '\n';
            return 1;
        }
    }
    // A key loaded from disk leaves publica unset, so the public half is taken from the secret key
    // on both paths.
    crypto_sign_ed25519_sk_to_pk(publica, secreta);
    std::ostringstream saida;
    saida << "#pragma once\n\n// Public half of the key our executables are signed with.\n"
             "namespace orvik::build {\ninline constexpr unsigned char ChavePublicaAssinatura[32] = {";
    // The cast makes the stream print numbers; an unsigned char would come out as a character.
    // Bytes 7 and 200 become "7, 200".
    for (std::size_t i = 0; i < sizeof publica; ++i)
        saida << (i ? ", " : "") << static_cast<unsigned>(publica[i]);
    saida << "};\n}\n";
    const std::string texto = saida.str();
    Bytes anterior;
    // An unchanged header is not rewritten, so its modification time stays and a build does not
    // recompile what includes it.
    const bool igual = Le(cabecalho, anterior) && std::string(anterior.begin(), anterior.end()) == texto;
    if (!igual && !Escreve(cabecalho, texto.data(), texto.size())) {
        std::cerr << "orvik-assina: não foi possível gravar " << cabecalho << '\n';
        return 1;
    }
    std::cout << Hex(publica, sizeof publica) << '\n';
    return 0;
}

int Assina(const std::string& caminhoSecreta, const std::string& executavel) {
    using namespace orvik::assinatura;
    unsigned char secreta[crypto_sign_SECRETKEYBYTES];
    Bytes conteudo;
    if (!LeChave(caminhoSecreta, secreta) || !Le(executavel, conteudo)) {
        std::cerr << "orvik-assina: não foi possível ler a chave ou " << executavel << '\n';
        return 1;
    }
    // An earlier trailer is cut off before signing, so the signature covers only the original
    // content and trailers do not pile up: a 1000-byte program signed twice is cut back to 1000
    // bytes the second time. The size test comes first to keep the comparison inside the buffer.
    if (conteudo.size() >= TamanhoFinal &&
        std::memcmp(conteudo.data() + conteudo.size() - sizeof Marca, Marca, sizeof Marca) == 0)
        conteudo.resize(conteudo.size() - TamanhoFinal);
    unsigned char assinatura[TamanhoAssinatura];
    crypto_sign_detached(assinatura, nullptr, conteudo.data(), conteudo.size(), secreta);
    // Marca goes last because the check above looks for it at the very end of the file.
    conteudo.insert(conteudo.end(), assinatura, assinatura + sizeof assinatura);
    conteudo.insert(conteudo.end(), Marca, Marca + sizeof Marca);
    if (!Escreve(executavel, conteudo.data(), conteudo.size())) {
        std::cerr << "orvik-assina: não foi possível gravar " << executavel << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // sodium_init must succeed before any other libsodium call; it returns 1, not an error, when
    // already initialised. argc counts the program name, so 4 means a command and two paths.
    if (sodium_init() < 0 || argc != 4) {
        std::cerr << "uso: orvik-assina chave <secreta> <cabecalho> | assina <secreta> <executavel>\n";
        return 2;
    }
    const std::string comando = argv[1];
    if (comando == "chave")
        return Chave(argv[2], argv[3]);
    if (comando == "assina")
        return Assina(argv[2], argv[3]);
    std::cerr << "orvik-assina: comando desconhecido " << comando << '\n';
    return 2;
}
