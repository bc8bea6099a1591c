# bash completion for quillmark: its options, case files (.qmcase) where a
# case file is asked for, any file after --output, the report's forms after
# --format.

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
        --report | --previous) _quillmark_files cases; return ;;
        --output) _quillmark_files any; return ;;
        --format) COMPREPLY=($(compgen -W "ascii wp docx odt pdf" -- "$cur")); return ;;
    esac
    if ((COMP_CWORD == 1)); then
        if [[ $cur == -* ]]; then
            options=(--report --list-tests --help --version)
        else
            _quillmark_files cases
            return
        fi
    elif [[ ${COMP_WORDS[1]} == --report ]]; then
        # quillmark --report CASEFILE --output PATH [--format FORM] [--previous CASEFILE]
        local given=" ${COMP_WORDS[*]:1:COMP_CWORD-1} "
        for word in --output --format --word-processor --previous; do
            [[ $given == *" $word "* ]] || options+=("$word")
        done
        # --word-processor is --format wp: one of the two
        if [[ $given == *" --format "* || $given == *" --word-processor "* ]]; then
            options=("${options[@]/--format/}")
            options=("${options[@]/--word-processor/}")
        fi
    fi
    COMPREPLY=($(compgen -W "${options[*]}" -- "$cur"))
}

complete -F _quillmark quillmark
