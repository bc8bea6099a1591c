# bash completion for quillmark: its options, case files (.qmcase) where a
# case file is asked for, any file after --output.

# Case files and directories, or any file with "any".
_quillmark_files() {
    local IFS=$'\n'
    compopt -o filenames 2>/dev/null
    if [[ $1 == any ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
    else
        COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -X '!*.qmcase' -- "$cur"))
    fi
}

_quillmark() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local word options=()
    COMPREPLY=()
    case $prev in
        --report) _quillmark_files cases; return ;;
        --output) _quillmark_files any; return ;;
    esac
    if ((COMP_CWORD == 1)); then
        if [[ $cur == -* ]]; then
            options=(--report --help --version)
        else
            _quillmark_files cases
            return
        fi
    elif [[ ${COMP_WORDS[1]} == --report ]]; then
        # quillmark --report CASEFILE --output PATH [--word-processor]
        for word in --output --word-processor; do
            [[ " ${COMP_WORDS[*]:1:COMP_CWORD-1} " == *" $word "* ]] || options+=("$word")
        done
    fi
    COMPREPLY=($(compgen -W "${options[*]}" -- "$cur"))
}

complete -F _quillmark quillmark
