select /*PRG# 351*/ codigo_empresa,
       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
from zelta_fis.empresa
where ZELTA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1
order by empresa.razao_social
