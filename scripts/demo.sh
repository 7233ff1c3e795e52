#!/usr/bin/env bash
# The README's first command: installs what is missing, builds, makes a demo pair of ERP
# databases in demo-dados/ (made afresh at every run), switches every group on for the seeded
# manager and replicates the pair from the terminal. Safe to run again.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZUK_BUILD:-$raiz/build}"
dados="${ZUK_DEMO_DADOS:-$raiz/demo-dados}"

bash "$raiz/scripts/compilar.sh"

zukdemo="$build/demo/zukdemo"
zukcli="$build/src/app/zukcli"

echo
echo "== Par de bancos de demonstração em $dados"
"$zukdemo" criar --pasta "$dados" --escala 1 --substituir | grep -E "^[^ ]|  TOTAL"

# The embedded backend opens the databases of this folder by name; the password of the
# manager that ZUK creates in the origin goes through the environment, never the command line.
export ZUK_DRIVER=SQLITE
export ZUK_DADOS="$dados"
export ZUK_SENHA='hv3r@KK'
enderecos=(--origem ORIGEM --destino CONTINGENCIA)

echo
echo "== zukcli verificar"
"$zukcli" "${enderecos[@]}" verificar

echo
echo "== zukcli parametros: todos os grupos ligados para ZUKGERENTE"
todos=CadastrosGerais_Replicar,CadastrosGerais_Atualizar,CadastrosGerais_NCMReplicar
todos+=,CadastrosGerais_NCMAtualizar,CadastrosGerais_CentroDeCusto,CadastrosGerais_InfoContabil
todos+=,Clientes_Replicar,Clientes_Atualizar,Clientes_Regra
todos+=,Produtos_Replicar,Produtos_Atualizar,Produtos_Custo,Produtos_Almox
todos+=,Preco_Replicar,Preco_Atualizar,Forprod_Replicar,Forprod_Atualizar,Entrada_Replicar
"$zukcli" "${enderecos[@]}" parametros --usuario ZUKGERENTE --ligar "$todos" >/dev/null

echo
echo "== zukcli replicar"
codigo=0
"$zukcli" "${enderecos[@]}" replicar --usuario ZUKGERENTE || codigo=$?
case $codigo in
0) echo "(as linhas retidas são itens de notas de entrada ainda abertas na contingência, que o"
   echo " ZUK não grava de propósito; para vê-las:"
   echo " ZUK_DADOS=\"$dados\" $zukcli ${enderecos[*]} falhas --retidas)" ;;
4) echo "(algumas linhas foram recusadas pelo destino; cada uma, com a chave e o motivo:"
   echo " ZUK_DADOS=\"$dados\" $zukcli ${enderecos[*]} falhas)" ;;
*) exit "$codigo" ;;
esac

cat <<EOF

Para abrir a janela sobre o mesmo par:
  ZUK_DADOS="$dados" "$build/src/app/zuk"
Na tela de conexão informe ORIGEM (oficial) e CONTINGENCIA (contingência); o endereço
(IP) não é usado pelos bancos de demonstração. Entre com ZUKGERENTE, senha hv3r@KK.
EOF
